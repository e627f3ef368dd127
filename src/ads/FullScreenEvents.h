#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/FallbackList.h"
#include "ads/ListenerGuard.h"
#include "ads/adCallingData.h"
#include "platform/adnetwork/AdNetwork.h"

/// The notifications of the full-screen slots as both facades handle them. Each handler
/// runs under the facade's guard: where the network delivers it, it only writes its line;
/// what changes state or pays is posted to the main thread. The slot structs point at the
/// facade's own class-level state and say how it reports each step; each ad gets a set of
/// its own, which acts on that ad.
namespace full_screen {

using Report = std::function<void()>;
/// A facade's line writer: its switchable log or its analytics event.
using Line = void (*)(std::string_view line);
/// Runs an action on the main thread while the facade exists.
using Post = std::function<void(std::function<void()>)>;

/// The ad a set of notifications belongs to. Its notifications change the slot's state only
/// while the slot still holds it: an ad loaded during its show is the slot's ad by then.
struct Own {
    std::weak_ptr<adnetwork::FullScreenAd> ad;
    /// The ad the slot holds now.
    std::function<std::shared_ptr<adnetwork::FullScreenAd>()> held;

    bool Held() const {
        const std::shared_ptr<adnetwork::FullScreenAd> own = ad.lock();
        return own != nullptr && held() == own;
    }
    void Destroy() const {
        if (const std::shared_ptr<adnetwork::FullScreenAd> own = ad.lock()) {
            own->Destroy();
        }
    }
};

struct Interstitial {
    std::atomic<AdsLoadingStatus>& status;
    std::atomic<bool>& primary;
    /// Selects the primary network (true) or the second one for the slot.
    void (*select)(bool primary);
    FallbackList<std::function<void()>>& fallback;
    Report loaded, displayed, closed, noInventory;
    /// Writes the paid, impression, click, open and close lines; none when empty.
    Line notes = nullptr;
    /// Writes the failed-show line; none when empty.
    Line failureNote = nullptr;
    /// Runs last on the main thread after a close and after a failed show; may be empty.
    Report requestAgain;
};

struct RewardedVideo {
    std::atomic<AdsLoadingStatus>& status;
    std::atomic<bool>& primary;
    std::atomic<bool>& second;
    FallbackList<std::function<void()>>& fallback;
    /// `displayed` and `closed` run on the main thread after the slot has been reset.
    Report loaded, displayed, closed, noInventory;
};

struct RewardedInterstitial {
    std::atomic<AdsLoadingStatus>& status;
    std::atomic<bool>& loaded;
    /// Run on the main thread after the slot has been reset.
    Report displayed, closed;
    std::string failedToShowLine;
};

adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, const Own& own,
                                   const Interstitial& slot);
adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, Line log,
                                   const Own& own, const RewardedVideo& slot);
adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, Line log,
                                   const Own& own, const RewardedInterstitial& slot);

}  // namespace full_screen

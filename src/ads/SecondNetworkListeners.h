#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "ads/adCallingData.h"
#include "platform/adnetwork/ListenerGuard.h"
#include "platform/second_network/SecondNetwork.h"

/// How both facades follow the second network, which stands in for their interstitial and
/// rewarded video: a load selects it for the slot, a failed show hands the slot back to the
/// primary network, a completed rewarded video pays and loads the next one. Notes are
/// written where a notification arrives or, for what follows a state change, on the main
/// thread, where everything else runs.
namespace second_listeners {

using Report = std::function<void()>;
using Line = void (*)(std::string_view line);
using Post = std::function<void(std::function<void()>)>;

struct Slots {
    /// The facade's placements, read when a notification is handled.
    const std::string& interstitialId;
    const std::string& rewardedId;
    std::atomic<AdsLoadingStatus>& interstitialStatus;
    std::atomic<AdsLoadingStatus>& rewardedStatus;
    void (*selectInterstitial)(bool primary);
    void (*selectRewarded)(bool primary);
    /// The facade's notes; none when empty.
    Line notes;
    /// After the interstitial's load or failed load; may be empty.
    Report interstitialLoaded, interstitialFailed;
    /// Pays the pending reward and asks for the next rewarded video.
    Report payReward, loadNextRewarded;
};

second_network::LoadListener LoadListener(const ListenerGuard& guard, const Post& post,
                                          const Slots& slots);
second_network::ShowListener ShowListener(const ListenerGuard& guard, const Post& post,
                                          const Slots& slots);

}  // namespace second_listeners

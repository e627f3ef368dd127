#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/FallbackList.h"
#include "ads/FullScreenEvents.h"
#include "ads/LoadRetry.h"
#include "ads/adCallingData.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/adnetwork/ListenerGuard.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Engine.h"
#include "platform/second_network/SecondNetwork.h"

/// What both ad facades do alike, whatever their names and texts: reach the two networks,
/// run notifications on the main thread while the facade exists, hold the last loaded ad of
/// each full-screen slot and try failed loads again. `Base` is the facade's abstract
/// behaviour, `Self` the facade, `Slots` its number of full-screen slots.
template <class Base, class Self, std::size_t Slots>
class FacadeCore : public Base {
  protected:
    using Operation = void (Self::*)();

    adnetwork::AdNetwork& Network() const {
        return this->GetEngine().template Module<adnetwork::AdNetwork>();
    }
    second_network::SecondNetwork& Second() const {
        return this->GetEngine().template Module<second_network::SecondNetwork>();
    }
    bool Reachable() const { return this->GetEngine().GetDevice().IsNetworkReachable(); }

    /// Both networks start ticking now, not from inside a later frame's hooks.
    void CreateNetworks() {
        executor_ = &Network().Executor();
        Second();
    }

    // Network threads may be inside a callback of this facade: Close waits for it to end.
    void OnRemoved() override { guard_.Close(); }

    /// Runs `action` on the main thread at the next frame, unless the facade is gone by then.
    void OnMainThread(std::function<void()> action) {
        executor_->Post(guard_.Wrap(std::move(action)));
    }

    /// OnMainThread as a value, for the notification builders.
    std::function<void(std::function<void()>)> MainThread() {
        return [this](std::function<void()> action) { OnMainThread(std::move(action)); };
    }

    /// A request that runs `operation` on this facade while it exists (main thread).
    std::function<void()> Request(Operation operation) {
        return [self = engine::Handle<Self>(static_cast<Self&>(*this)), operation] {
            if (Self* facade = self.Get()) {
                (facade->*operation)();
            }
        };
    }

    /// Starts the primary network. Each ready adapter is handled on the main thread like
    /// every other notification, so that banner views and lists are only touched there;
    /// `notReady` runs where the network reports an adapter that is not.
    void InitializePrimary(std::function<void()> initialized,
                           std::function<void(const std::string& className)> consent,
                           std::function<void(const adnetwork::AdapterStatus&)> notReady) {
        Network().Initialize(
            guard_.Wrap([this, initialized, consent,
                         notReady](const std::vector<adnetwork::AdapterStatus>& adapters) {
                for (const adnetwork::AdapterStatus& adapter : adapters) {
                    if (adapter.state == adnetwork::AdapterState::Ready) {
                        OnMainThread([initialized, consent, name = adapter.className] {
                            initialized();
                            consent(name);
                        });
                    } else if (notReady) {
                        notReady(adapter);
                    }
                }
            }));
    }

    /// How often an adapter's class name asks for the start-up loads: two independent
    /// tests, so a name holding both words asks twice.
    static int StartUpLoadsFor(const std::string& AdapterClassname) {
        int times = 0;
        for (const char* name : {"ExampleClass", "MobileAds"}) {
            times += AdapterClassname.find(name) != std::string::npos ? 1 : 0;
        }
        return times;
    }

    bool CanLoadFullScreen(bool started, bool ready,
                           const std::atomic<AdsLoadingStatus>& status) const {
        return started && !ready && status != AdsLoadingStatus::Loading && Reachable();
    }

    /// A load of `slot` completed; runs where the network delivers it.
    virtual void OnFullScreenLoaded(std::size_t slot, std::shared_ptr<adnetwork::FullScreenAd> ad,
                                    std::optional<adnetwork::AdError> error) = 0;

    /// Asks the primary network for `unit` of `kind` for `slot`: arms `fallback` (when given)
    /// with a request for `load`, runs `requested` (when given) and marks the slot Loading.
    void LoadFullScreen(std::size_t slot, adnetwork::AdKind kind, const std::string& unit,
                        std::atomic<AdsLoadingStatus>& status,
                        FallbackList<std::function<void()>>* fallback, Operation load,
                        const std::function<void()>& requested) {
        if (fallback != nullptr) {
            fallback->Arm(Request(load));
        }
        if (requested) {
            requested();
        }
        status = AdsLoadingStatus::Loading;
        Network().Load(kind, unit, guard_.Wrap([this, slot](auto ad, auto error) {
            OnFullScreenLoaded(slot, std::move(ad), std::move(error));
        }));
    }

    /// Shows `slot`'s ad when it can be shown, after `showing`.
    template <class... Listener>
    void ShowLoaded(std::size_t slot, const std::function<void()>& showing,
                    Listener&&... listener) {
        if (auto ad = Ad(slot); ad != nullptr && ad->CanShow()) {
            showing();
            ad->Show(std::forward<Listener>(listener)...);
        }
    }

    std::shared_ptr<adnetwork::FullScreenAd> Ad(std::size_t slot) const {
        std::lock_guard lock(adsMutex_);
        return ads_[slot];
    }
    /// `ad` of `slot`, for the notifications that belong to it.
    full_screen::Own OwnAd(std::size_t slot, const std::shared_ptr<adnetwork::FullScreenAd>& ad) {
        return {ad, [this, slot] { return Ad(slot); }};
    }
    bool CanShow(std::size_t slot) const {
        auto ad = Ad(slot);
        return ad != nullptr && ad->CanShow();
    }
    /// A load of `slot` completed with `ad`: it is kept and the slot's retries start afresh.
    void Store(std::size_t slot, std::shared_ptr<adnetwork::FullScreenAd> ad) {
        loadRetries_[slot].Succeeded();
        std::lock_guard lock(adsMutex_);
        ads_[slot] = std::move(ad);
    }

    /// A failed load must not leave the slot Loading for good: it becomes loadable again and
    /// `load` runs with a growing delay while `primary` (when given) stays selected. The
    /// request's armed fallback entry goes, so retries do not pile entries up.
    void RetryLater(std::size_t slot, std::atomic<AdsLoadingStatus>& status,
                    FallbackList<std::function<void()>>* fallback, Operation load,
                    const std::atomic<bool>* primary) {
        status = AdsLoadingStatus::NotLoaded;
        if (fallback != nullptr) {
            fallback->Disarm();
        }
        if (const std::optional<double> delay = loadRetries_[slot].NextDelay()) {
            this->CallAfter(*delay, [this, load, primary] {
                if (primary == nullptr || primary->load()) {
                    (static_cast<Self*>(this)->*load)();
                }
            });
        }
    }

    ListenerGuard guard_;
    /// Per full-screen slot, in game time.
    std::array<LoadRetry, Slots> loadRetries_;

  private:
    adnetwork::MainThreadExecutor* executor_ = nullptr;
    mutable std::mutex adsMutex_;
    std::array<std::shared_ptr<adnetwork::FullScreenAd>, Slots> ads_;
};

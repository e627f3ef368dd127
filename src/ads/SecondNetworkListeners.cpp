/*
 * Turns the second network's notifications into changes of the facade's interstitial and rewarded
 * slots. Arrival notes are written at once; status, selection, payment and reports are posted to
 * the main thread. The placement id tells which slot is meant, and an id matching neither changes
 * nothing. Either outcome of a load selects the second network; a failed show or a counted
 * completion hands the slot back to the primary.
 */
#include "ads/SecondNetworkListeners.h"

namespace second_listeners {

namespace {

void Note(const Slots& slots, std::string_view line) {
    if (slots.notes != nullptr) {
        slots.notes(line);
    }
}

void Run(const Report& report) {
    if (report) {
        report();
    }
}

}  // namespace

second_network::LoadListener LoadListener(const ListenerGuard& guard, const Post& post,
                                          const Slots& slots) {
    second_network::LoadListener listener;
    // Slots is captured by value, but its ids and statuses are references: the copy works on the
    // facade's own data and must not be used once that is gone.
    listener.loaded = guard.Wrap([post, slots](const std::string& id) {
        Note(slots, "Enter1");
        // The action takes its own copy of the id, because it may run after this callback's
        // argument has ended.
        post([slots, id] {
            if (id == slots.interstitialId) {
                slots.interstitialStatus = AdsLoadingStatus::Loaded;
                slots.selectInterstitial(false);
                Run(slots.interstitialLoaded);
            } else if (id == slots.rewardedId) {
                slots.rewardedStatus = AdsLoadingStatus::Loaded;
                slots.selectRewarded(false);
            }
        });
    });
    // A failed load reports NoInventory (not Loaded); the slot stays on the second network
    // until a show attempt fails or completes.
    listener.failedToLoad =
        guard.Wrap([post, slots](const std::string& id, second_network::LoadError error,
                                 const std::string& message) {
            // Tested here instead of inside Note, so the text is not built when no notes are
            // wanted.
            if (slots.notes != nullptr) {
                slots.notes("Error loading Ad Unit: " + id + " - " +
                            std::string(second_network::Name(error)) + " - " + message);
            }
            post([slots, id] {
                if (id == slots.interstitialId) {
                    slots.interstitialStatus = AdsLoadingStatus::NoInventory;
                    slots.selectInterstitial(false);
                    Run(slots.interstitialFailed);
                } else if (id == slots.rewardedId) {
                    slots.rewardedStatus = AdsLoadingStatus::NoInventory;
                    slots.selectRewarded(false);
                    Note(slots, "Ad_Failed");
                }
            });
        });
    return listener;
}

second_network::ShowListener ShowListener(const ListenerGuard& guard, const Post& post,
                                          const Slots& slots) {
    second_network::ShowListener listener;
    listener.showFailed =
        guard.Wrap([post, slots](const std::string& id, second_network::ShowError error,
                                 const std::string& message) {
            if (slots.notes != nullptr) {
                slots.notes("Error showing Ad Unit " + id + ": " +
                            std::string(second_network::Name(error)) + " - " + message);
            }
            post([slots, id] {
                if (id == slots.interstitialId) {
                    slots.interstitialStatus = AdsLoadingStatus::Loaded;
                    slots.selectInterstitial(true);
                } else if (id == slots.rewardedId) {
                    slots.rewardedStatus = AdsLoadingStatus::Loaded;
                    slots.selectRewarded(true);
                }
            });
        });
    listener.showCompleted =
        guard.Wrap([post, slots](const std::string& id, second_network::CompletionState state) {
            // The interstitial ignores the state. A rewarded video needs Completed: any other
            // state pays nothing and leaves its status and selection as they are.
            post([slots, id, state] {
                if (id == slots.interstitialId) {
                    slots.interstitialStatus = AdsLoadingStatus::NotLoaded;
                    slots.selectInterstitial(true);
                    Note(slots, "Ad_completed");
                } else if (id == slots.rewardedId &&
                           state == second_network::CompletionState::Completed) {
                    Note(slots, "Morvi Ads Rewarded Ad Completed");
                    // The primary is selected before paying, so a reward that asks for another
                    // rewarded video already finds it chosen. The next load is requested last,
                    // after the reward has run.
                    slots.selectRewarded(true);
                    slots.payReward();
                    Note(slots, "Ad_completed");
                    slots.loadNextRewarded();
                }
            });
        });
    return listener;
}

}  // namespace second_listeners

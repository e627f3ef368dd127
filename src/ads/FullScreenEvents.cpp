#include "ads/FullScreenEvents.h"

#include <fmt/format.h>

#include <utility>

namespace full_screen {

namespace {

void Note(Line line, std::string_view text) {
    if (line != nullptr) {
        line(text);
    }
}

}  // namespace

adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post,
                                   const Interstitial& slot) {
    adnetwork::FullScreenEvents events;
    if (slot.notes != nullptr) {
        events.paid = guard.Wrap([notes = slot.notes](const adnetwork::AdValue& paid) {
            notes(fmt::format("Interstitial ad paid {0} {1}.", paid.value, paid.currencyCode));
        });
        events.clicked =
            guard.Wrap([notes = slot.notes] { notes("Interstitial ad was clicked."); });
    }
    events.impressionRecorded = guard.Wrap([post, slot] {
        Note(slot.notes, "Interstitial ad recorded an impression.");
        post([slot] {
            if (slot.primary) {
                slot.status = AdsLoadingStatus::Loaded;
                slot.loaded();
                slot.fallback.Disarm();
                slot.select(true);
            }
        });
    });
    events.opened = guard.Wrap([post, slot] {
        Note(slot.notes, "Interstitial ad full screen content opened.");
        post([slot] {
            slot.status = AdsLoadingStatus::NotLoaded;
            if (slot.primary) {
                slot.displayed();
                slot.fallback.Disarm();
            }
        });
    });
    events.closed = guard.Wrap([post, slot] {
        Note(slot.notes, "Interstitial ad full screen content closed.");
        post([slot] {
            slot.closed();
            slot.status = AdsLoadingStatus::NotLoaded;
            if (slot.primary) {
                if (auto ad = slot.ad()) {
                    ad->Destroy();
                }
                slot.fallback.Disarm();
                slot.select(true);
            }
            if (slot.requestAgain) {
                slot.requestAgain();
            }
        });
    });
    events.failedToOpen = guard.Wrap([post, slot](const adnetwork::AdError& error) {
        Note(slot.failureNote,
             "Interstitial ad failed to open full screen content with error : " + error.message);
        post([slot] {
            if (slot.primary) {
                slot.status = AdsLoadingStatus::NoInventory;
                slot.noInventory();
                slot.select(false);
                slot.fallback.Fire();
                if (slot.requestAgain) {
                    slot.requestAgain();
                }
            }
        });
    });
    return events;
}

adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, Line log,
                                   const RewardedVideo& slot) {
    adnetwork::FullScreenEvents events;
    events.impressionRecorded = guard.Wrap([post, log, slot] {
        log("Rewarded ad recorded an impression.");
        post([slot] {
            if (slot.primary) {
                slot.fallback.Disarm();
                slot.status = AdsLoadingStatus::Loaded;
                slot.second = false;
                slot.loaded();
            }
        });
    });
    events.clicked = guard.Wrap([log] { log("Rewarded ad was clicked."); });
    events.opened = guard.Wrap([post, log, slot] {
        log("Rewarded ad full screen content opened.");
        post([slot] {
            if (slot.primary) {
                slot.fallback.Disarm();
                slot.status = AdsLoadingStatus::NotLoaded;
                slot.displayed();
            }
        });
    });
    events.closed = guard.Wrap([post, log, slot] {
        log("Rewarded ad full screen content closed.");
        post([slot] {
            if (slot.primary) {
                slot.fallback.Disarm();
                slot.status = AdsLoadingStatus::NotLoaded;
                slot.closed();
            }
        });
    });
    events.failedToOpen = guard.Wrap([post, log, slot](const adnetwork::AdError& error) {
        log("Rewarded ad failed to open full screen content with error : " + error.message);
        post([slot] {
            if (slot.primary) {
                slot.status = AdsLoadingStatus::NoInventory;
                slot.noInventory();
                slot.primary = false;
                slot.second = true;
                slot.fallback.Fire();
            }
        });
    });
    return events;
}

adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, Line log,
                                   const RewardedInterstitial& slot) {
    adnetwork::FullScreenEvents events;
    events.impressionRecorded =
        guard.Wrap([log] { log("Rewarded interstitial ad recorded an impression."); });
    events.clicked = guard.Wrap([log] { log("Rewarded interstitial ad was clicked."); });
    events.opened = guard.Wrap([post, log, slot] {
        log("Rewarded interstitial ad has presented.");
        post([slot] {
            slot.status = AdsLoadingStatus::NotLoaded;
            slot.displayed();
        });
    });
    events.closed = guard.Wrap([post, log, slot] {
        log("Rewarded interstitial ad has dismissed presentation.");
        post([slot] {
            slot.loaded = false;
            slot.status = AdsLoadingStatus::NotLoaded;
            slot.closed();
        });
    });
    events.failedToOpen = guard.Wrap([post, log, slot](const adnetwork::AdError&) {
        post([log, slot] {
            slot.status = AdsLoadingStatus::NotLoaded;
            log(slot.failedToShowLine);
        });
    });
    return events;
}

}  // namespace full_screen

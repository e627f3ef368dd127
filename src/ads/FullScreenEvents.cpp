/*
 * Builds the handlers that turn a full-screen ad's callbacks into changes of its slot, with one
 * builder for each of three kinds of ad. Log lines are, with one exception, written where the
 * network calls in, while work on the slot is posted to the main thread. There own.Held() gates
 * the status writes, so an ad the slot no longer holds leaves the status alone. When a primary
 * interstitial or rewarded video fails to open, the primary choice is deselected and the armed
 * list is fired.
 */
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

adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, const Own& own,
                                   const Interstitial& slot) {
    adnetwork::FullScreenEvents events;
    // These two events only write notes, so without a log they are left unset.
    if (slot.notes != nullptr) {
        events.paid = guard.Wrap([notes = slot.notes](const adnetwork::AdValue& paid) {
            notes(fmt::format("Interstitial ad paid {0} {1}.", paid.value, paid.currencyCode));
        });
        events.clicked =
            guard.Wrap([notes = slot.notes] { notes("Interstitial ad was clicked."); });
    }
    events.impressionRecorded = guard.Wrap([post, own, slot] {
        Note(slot.notes, "Interstitial ad recorded an impression.");
        post([own, slot] {
            // An impression counts as proof of a loaded primary ad. Impression, open and close
            // each disarm once: with one entry armed, the first takes it out and the others find
            // the list empty.
            if (slot.primary && own.Held()) {
                slot.status = AdsLoadingStatus::Loaded;
                slot.loaded();
                slot.fallback.Disarm();
                slot.select(true);
            }
        });
    });
    events.opened = guard.Wrap([post, own, slot] {
        Note(slot.notes, "Interstitial ad full screen content opened.");
        post([own, slot] {
            // Only the status depends on the ad still being held. The display is reported for a
            // primary ad either way, since it did open.
            if (own.Held()) {
                slot.status = AdsLoadingStatus::NotLoaded;
            }
            if (slot.primary) {
                slot.displayed();
                slot.fallback.Disarm();
            }
        });
    });
    events.closed = guard.Wrap([post, own, slot] {
        Note(slot.notes, "Interstitial ad full screen content closed.");
        post([own, slot] {
            slot.closed();
            if (own.Held()) {
                slot.status = AdsLoadingStatus::NotLoaded;
            }
            // The old ad is destroyed and the primary choice selected again before requestAgain
            // runs, so the new request starts from a cleared slot. Run earlier, it could have its
            // fresh fallback entry taken out by this Disarm.
            if (slot.primary) {
                own.Destroy();
                slot.fallback.Disarm();
                slot.select(true);
            }
            if (slot.requestAgain) {
                slot.requestAgain();
            }
        });
    });
    events.failedToOpen = guard.Wrap([post, own, slot](const adnetwork::AdError& error) {
        Note(slot.failureNote,
             "Interstitial ad failed to open full screen content with error : " + error.message);
        post([own, slot] {
            // The primary choice is deselected before Fire, so the armed entries already run with
            // the new selection. The optional new request comes last. For a slot that is not
            // primary, the failure is only noted.
            if (slot.primary && own.Held()) {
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

// Unlike the interstitial's notes, `log` is called without a null check, so it must be given. The
// primary flag is read when each posted action runs; after a failed open has cleared it, later
// events of that ad leave the slot alone.
adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, Line log,
                                   const Own& own, const RewardedVideo& slot) {
    adnetwork::FullScreenEvents events;
    events.impressionRecorded = guard.Wrap([post, log, own, slot] {
        log("Rewarded ad recorded an impression.");
        post([own, slot] {
            if (slot.primary && own.Held()) {
                slot.fallback.Disarm();
                slot.status = AdsLoadingStatus::Loaded;
                slot.second = false;
                slot.loaded();
            }
        });
    });
    events.clicked = guard.Wrap([log] { log("Rewarded ad was clicked."); });
    events.opened = guard.Wrap([post, log, own, slot] {
        log("Rewarded ad full screen content opened.");
        post([own, slot] {
            if (slot.primary) {
                slot.fallback.Disarm();
                if (own.Held()) {
                    slot.status = AdsLoadingStatus::NotLoaded;
                }
                slot.displayed();
            }
        });
    });
    events.closed = guard.Wrap([post, log, own, slot] {
        log("Rewarded ad full screen content closed.");
        post([own, slot] {
            if (slot.primary) {
                slot.fallback.Disarm();
                if (own.Held()) {
                    slot.status = AdsLoadingStatus::NotLoaded;
                }
                slot.closed();
            }
        });
    });
    events.failedToOpen = guard.Wrap([post, log, own, slot](const adnetwork::AdError& error) {
        log("Rewarded ad failed to open full screen content with error : " + error.message);
        post([own, slot] {
            if (slot.primary && own.Held()) {
                slot.status = AdsLoadingStatus::NoInventory;
                slot.noInventory();
                // Both flags switch before Fire, from primary true and second false to primary
                // false and second true, so that an entry reading them finds the second choice
                // selected.
                slot.primary = false;
                slot.second = true;
                slot.fallback.Fire();
            }
        });
    });
    return events;
}

// This kind has no primary choice and no armed list, so a failure triggers no other load here. It
// keeps a separate loaded flag, which is cleared on close together with the status, while an open
// changes the status only.
adnetwork::FullScreenEvents Events(const ListenerGuard& guard, const Post& post, Line log,
                                   const Own& own, const RewardedInterstitial& slot) {
    adnetwork::FullScreenEvents events;
    events.impressionRecorded =
        guard.Wrap([log] { log("Rewarded interstitial ad recorded an impression."); });
    events.clicked = guard.Wrap([log] { log("Rewarded interstitial ad was clicked."); });
    events.opened = guard.Wrap([post, log, own, slot] {
        log("Rewarded interstitial ad has presented.");
        post([own, slot] {
            if (own.Held()) {
                slot.status = AdsLoadingStatus::NotLoaded;
            }
            slot.displayed();
        });
    });
    events.closed = guard.Wrap([post, log, own, slot] {
        log("Rewarded interstitial ad has dismissed presentation.");
        post([own, slot] {
            if (own.Held()) {
                slot.loaded = false;
                slot.status = AdsLoadingStatus::NotLoaded;
            }
            slot.closed();
        });
    });
    events.failedToOpen = guard.Wrap([post, log, own, slot](const adnetwork::AdError&) {
        // The failure line is written on the main thread, after the status is reset, and uses the
        // slot's fixed text; the error's own message is not used.
        post([log, own, slot] {
            if (own.Held()) {
                slot.status = AdsLoadingStatus::NotLoaded;
            }
            log(slot.failedToShowLine);
        });
    });
    return events;
}

}  // namespace full_screen

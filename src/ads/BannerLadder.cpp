/*
 * Moves one banner slot through loading, showing and hiding, trying the medium tier first and the
 * low tier after it. Load creates the selected tier's view and hooks up its handlers; these log
 * where the network calls them and post the rest to the main thread, where OnLoaded or OnFailed
 * changes the slot. A medium failure selects the low tier and fires the armed list, whose entries
 * are the retries given to Load. Although the ladder is passed as const, its reference members let
 * these functions write the facade's own state.
 */
#include "ads/BannerLadder.h"

#include <string>
#include <utility>

#include "platform/engine/storage/Log.h"

namespace banner_ladder {

// A view replaced by a new load is destroyed first: dropped alone it could stay on screen.
void Load(const BannerLadder& ladder, adnetwork::AdNetwork& network, bool reachable,
          const std::function<void()>& retry,
          const std::function<adnetwork::BannerEvents(bool mediumTier)>& events) {
    if (ladder.loaded || ladder.status == AdsLoadingStatus::Loading || !reachable) {
        return;
    }
    const bool medium = ladder.mediumTier;
    if (!medium && !ladder.lowTier) {
        return;
    }
    // A reference to the slot's own pointer, so the assignment below stores the new view in the
    // slot before `events` is asked for its handlers.
    std::shared_ptr<adnetwork::BannerView>& view = medium ? ladder.mediumView : ladder.lowView;
    if (view != nullptr) {
        view->Destroy();
    }
    // Armed before the load starts, so that a failure finds an entry to fire. A low load arms
    // nothing, as no tier follows it.
    if (medium) {
        ladder.lowFallback.Arm(retry);
    }
    view = network.CreateBannerView(medium ? ladder.mediumUnit : ladder.lowUnit, ladder.size,
                                    ladder.createdAt);
    const BannerLadder::Report& report = medium ? ladder.mediumRequest : ladder.lowRequest;
    if (!ladder.reportAfterLoad) {
        report();
    }
    // Handlers go on before the load begins, or an early result could be missed.
    view->Subscribe(events(medium));
    view->Load();
    view->Hide();
    if (ladder.reportAfterLoad) {
        report();
    }
}

void OnLoaded(const BannerLadder& ladder, bool mediumTier) {
    // A result counts only for the tier still selected: once the slot has stepped down to low, a
    // late medium load changes nothing.
    if (mediumTier && ladder.mediumTier) {
        ladder.status = AdsLoadingStatus::Loaded;
        ladder.lowFallback.Disarm();
        ladder.loaded = true;
        ladder.mediumTier = true;
        ladder.lowTier = false;
        ladder.mediumLoaded();
    } else if (!mediumTier && ladder.lowTier) {
        ladder.status = AdsLoadingStatus::Loaded;
        ladder.loaded = true;
        ladder.mediumTier = false;
        ladder.lowTier = true;
        if (ladder.lowLoadDisarms) {
            ladder.lowFallback.Disarm();
        }
        ladder.lowLoaded();
    }
}

// The medium tier's failure steps down to the low tier once, through the armed list; the
// low tier's failure leaves the slot empty until a refresh of its view loads.
void OnFailed(const BannerLadder& ladder, bool mediumTier) {
    // Status and flags change before Fire because an entry that calls Load reads them: medium true
    // and low false become medium false and low true, so Load picks lowUnit and arms no further
    // entry. A status left at Loading would make Load return at once.
    if (mediumTier && ladder.mediumTier) {
        ladder.status = ladder.failedStatus;
        ladder.loaded = false;
        ladder.mediumTier = false;
        ladder.lowTier = true;
        ladder.mediumFailed();
        ladder.lowFallback.Fire();
    } else if (!mediumTier && (ladder.lowTier || !ladder.lowFailureNeedsLowTier)) {
        // The tier flags stay as they are and nothing is fired, so with low selected the next Load
        // asks for the low unit again.
        ladder.status = ladder.failedStatus;
        ladder.loaded = false;
        ladder.lowFailed();
    }
}

namespace {
// A view replaced by a newer load may have reported before it was destroyed: what its report
// posted to the main thread no longer speaks for the slot.
bool StillCurrent(const std::weak_ptr<adnetwork::BannerView>& view) {
    const auto live = view.lock();
    return live != nullptr && !live->IsDestroyed();
}
}  // namespace

// The view is held weakly so that its own handlers do not keep it alive. `ladder` is called only
// in the posted action, after the view has passed its check. The lines in `notes` are string
// views, so their text must outlive the handlers.
adnetwork::BannerEvents ViewEvents(const ListenerGuard& guard, const Post& post,
                                   std::function<BannerLadder()> ladder, bool mediumTier,
                                   std::weak_ptr<adnetwork::BannerView> view,
                                   const ViewNotes& notes) {
    adnetwork::BannerEvents events;
    events.loaded = guard.Wrap([post, ladder, mediumTier, view, notes] {
        if (!notes.loadedLine.empty()) {
            const auto loaded = view.lock();
            notes.log(std::string(notes.loadedLine) +
                      (loaded ? loaded->ResponseDescription() : std::string()));
        }
        // The view is checked when the action runs, not when the result arrives, because a new
        // Load may destroy it in between.
        post([ladder, mediumTier, view] {
            if (StillCurrent(view)) {
                OnLoaded(ladder(), mediumTier);
            }
        });
    });
    events.failedToLoad =
        guard.Wrap([post, ladder, mediumTier, view, notes](const adnetwork::AdError& error) {
            if (!notes.failedLine.empty()) {
                const std::string line = std::string(notes.failedLine) + error.message;
                notes.failedAsError ? engine::Log::Error(line) : notes.log(line);
            }
            post([ladder, mediumTier, view] {
                if (StillCurrent(view)) {
                    OnFailed(ladder(), mediumTier);
                }
            });
        });
    return events;
}

void AddContentEvents(adnetwork::BannerEvents& events, const ListenerGuard& guard, const Post& post,
                      const BannerLadder& ladder, bool mediumTier, Log log,
                      std::string_view openedLine, std::string_view closedLine,
                      BannerLadder::Report mediumDisplayed, BannerLadder::Report lowDisplayed,
                      std::string_view lowClosedLine) {
    // The handlers can outlive the ladder passed in, so they capture the state it refers to, not
    // the ladder itself. That state must exist for as long as they can run.
    std::atomic<bool>& medium = ladder.mediumTier;
    std::atomic<bool>& low = ladder.lowTier;
    FallbackList<std::function<void()>>& fallback = ladder.lowFallback;
    events.opened = guard.Wrap([=, &medium, &low, &fallback] {
        log(openedLine);
        post([=, &medium, &low, &fallback] {
            if (mediumTier && medium) {
                mediumDisplayed();
                fallback.Disarm();
            } else if (!mediumTier && low) {
                lowDisplayed();
            }
        });
    });
    events.closed = guard.Wrap([=, &low, &fallback] {
        log(closedLine);
        post([=, &low, &fallback] {
            if (mediumTier) {
                fallback.Disarm();
            } else if (low) {
                log(lowClosedLine);
            }
        });
    });
}

bool Show(const BannerLadder& ladder, std::string_view mediumLine, std::string_view lowLine,
          bool lineAfterMove, Log log) {
    const bool medium = ladder.mediumTier && ladder.mediumView != nullptr;
    const bool low = !medium && ladder.lowTier && ladder.lowView != nullptr;
    // A selected tier without a view shows nothing yet still returns true: mediumTier set,
    // mediumView null and lowTier clear give true, and no line is written.
    if (!medium && !low) {
        return ladder.mediumTier || ladder.lowTier;
    }
    adnetwork::BannerView& view = medium ? *ladder.mediumView : *ladder.lowView;
    const std::string_view line = medium ? mediumLine : lowLine;
    view.Hide();
    if (!lineAfterMove) {
        log(line);
    }
    view.Show();
    view.SetPosition(ladder.createdAt);
    if (lineAfterMove) {
        log(line);
    }
    return true;
}

void ShowAt(const BannerLadder& ladder, adnetwork::AdPosition position,
            const BannerLadder::Report& mediumShow, const BannerLadder::Report& lowShow) {
    // The flag alone picks the tier, so a selected medium tier without a view does not fall
    // through to low as it can in Show. The report is made even when there is no view to show.
    const bool medium = ladder.mediumTier;
    if (!medium && !ladder.lowTier) {
        return;
    }
    (medium ? mediumShow : lowShow)();
    if (const auto& view = medium ? ladder.mediumView : ladder.lowView) {
        view->Hide();
        view->Show();
        view->SetPosition(position);
    }
}

void Hide(const BannerLadder& ladder, std::string_view mediumLine, std::string_view lowLine,
          bool mediumLineFirst, Log log) {
    // Goes by the views, not the tier flags, and leaves the slot's state alone, so a loaded banner
    // can be shown again.
    if (ladder.mediumView != nullptr) {
        if (mediumLineFirst) {
            log(mediumLine);
        }
        ladder.mediumView->Hide();
        if (!mediumLineFirst) {
            log(mediumLine);
        }
    }
    if (ladder.lowView != nullptr) {
        log(lowLine);
        ladder.lowView->Hide();
    }
}

}  // namespace banner_ladder

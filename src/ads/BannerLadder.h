#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/FallbackList.h"
#include "ads/adCallingData.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/adnetwork/ListenerGuard.h"

/// One banner slot of an ad facade: its state, its two price tiers (medium first, low when
/// the medium tier fails to load) and how it reports each step. Both facades build one for
/// a slot whenever they need it; the references point at their own class-level state.
struct BannerLadder {
    using Report = std::function<void()>;

    std::atomic<AdsLoadingStatus>& status;
    std::atomic<bool>& loaded;
    std::atomic<bool>& mediumTier;
    std::atomic<bool>& lowTier;
    FallbackList<std::function<void()>>& lowFallback;
    std::shared_ptr<adnetwork::BannerView>& mediumView;
    std::shared_ptr<adnetwork::BannerView>& lowView;
    adnetwork::AdSize size;
    adnetwork::AdPosition createdAt;
    std::string mediumUnit;
    std::string lowUnit;
    /// What a failure leaves in `status`.
    AdsLoadingStatus failedStatus;
    Report mediumRequest, lowRequest, mediumLoaded, mediumFailed, lowLoaded, lowFailed;
    /// The low tier's load also disarms the list.
    bool lowLoadDisarms = false;
    /// The low tier's failure counts only while the low tier is selected.
    bool lowFailureNeedsLowTier = false;
    /// The request's report comes after the load and hide instead of before.
    bool reportAfterLoad = false;
};

namespace banner_ladder {

/// Loads the slot's selected tier into a new view, kept hidden; a view the tier had is
/// destroyed first. `retry` is armed for the medium tier; `events` gives a view's handlers
/// for a tier (true: medium). Returns silently when the slot is loaded or the network is out
/// of reach.
void Load(const BannerLadder& ladder, adnetwork::AdNetwork& network, bool reachable,
          const std::function<void()>& retry,
          const std::function<adnetwork::BannerEvents(bool mediumTier)>& events);
/// A tier's view has loaded; main thread.
void OnLoaded(const BannerLadder& ladder, bool mediumTier);
/// A tier's view failed to load: the medium tier steps down to the low one; main thread.
void OnFailed(const BannerLadder& ladder, bool mediumTier);

/// A facade's switchable diagnostic log.
using Log = void (*)(std::string_view line);

/// Runs an action on the main thread while the facade exists.
using Post = std::function<void(std::function<void()>)>;

/// What a facade writes where a view's load result arrives; an empty text writes nothing.
struct ViewNotes {
    Log log;
    /// Followed by the view's response.
    std::string_view loadedLine;
    /// Followed by the error, to `log` or, with failedAsError, as an error line.
    std::string_view failedLine;
    bool failedAsError = false;
};

/// The load handlers of a view of a tier of `ladder`'s slot (true: medium), which `ladder`
/// builds afresh on the main thread; once the view is destroyed, what it reported is dropped.
adnetwork::BannerEvents ViewEvents(const ListenerGuard& guard, const Post& post,
                                   std::function<BannerLadder()> ladder, bool mediumTier,
                                   std::weak_ptr<adnetwork::BannerView> view,
                                   const ViewNotes& notes);
/// Adds the handlers of a view's full-screen content: `openedLine` and `closedLine` go to
/// `log` where they arrive; on the main thread an open reports the selected tier's display
/// (the medium one also disarms the list) and a close of the low tier writes
/// `lowClosedLine`.
void AddContentEvents(adnetwork::BannerEvents& events, const ListenerGuard& guard, const Post& post,
                      const BannerLadder& ladder, bool mediumTier, Log log,
                      std::string_view openedLine, std::string_view closedLine,
                      BannerLadder::Report mediumDisplayed, BannerLadder::Report lowDisplayed,
                      std::string_view lowClosedLine);

/// Shows the selected tier's view at the slot's position, whether or not it holds an ad,
/// writing that tier's line before the show or after the move. False when neither tier is
/// selected, so the caller loads the slot instead.
bool Show(const BannerLadder& ladder, std::string_view mediumLine, std::string_view lowLine,
          bool lineAfterMove, Log log);
/// Reports the selected tier's show, then shows its view at `position`.
void ShowAt(const BannerLadder& ladder, adnetwork::AdPosition position,
            const BannerLadder::Report& mediumShow, const BannerLadder::Report& lowShow);
/// Hides both views, writing the medium line after its hide (or before, with
/// mediumLineFirst) and the low line before its hide.
void Hide(const BannerLadder& ladder, std::string_view mediumLine, std::string_view lowLine,
          bool mediumLineFirst, Log log);

}  // namespace banner_ladder

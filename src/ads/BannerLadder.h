#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/FallbackList.h"
#include "ads/adCallingData.h"
#include "platform/adnetwork/AdNetwork.h"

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

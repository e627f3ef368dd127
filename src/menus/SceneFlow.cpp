/*
 * Holds the steps that the menus share for changing scenes, requesting ads and showing messages.
 */
#include "menus/SceneFlow.h"

#include "ads/AdFacade.h"
#include "gameplay/InfoPopup.h"

namespace menus {

void OpenThroughLoading(engine::Engine& engine, std::string_view target) {
    // Must be stored before the scene opens, because the loading scene learns its destination from
    // this key.
    engine.Prefs().WriteText(kLoadingTargetKey, target);
    engine.OpenScene(kLoadingScene);
}

void RequestInterstitial(engine::Engine& engine) {
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->ShowInterstitialAd();
        engine.Prefs().WriteInt(kShowIntKey, kInterstitialRequested);
    }
}

void RequestRewarded(engine::Engine& engine, RewardUserDelegate payout) {
    // Without a facade the payout is dropped without being called.
    if (adCallingData* facade = FindAdFacade(engine)) {
        facade->ShowRewardedAdsBoth(std::move(payout));
    }
}

void ShowInfo(std::string_view message) {
    if (InfoPopup* popup = InfoPopup::GetInfoPopup()) {
        popup->ShowInfoPopup(message);
    }
}

}  // namespace menus

/*
 * Lets scene controls drive ads without holding the facade: each ad method looks it up again
 * through FindAdFacade and uses the pointer only within that call. A paid reward comes back
 * through rewardDone, which switches on the reward object.
 */
#include "ads/showAD.h"

#include "ads/AdFacade.h"
#include "ads/LoadAds.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"

void showAD::showBanner() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->Show_SmallBanner1();
        facade->Show_SmallBanner2();
    }
}

void showAD::loadInter() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->LoadInterstitialAd();
    }
}

void showAD::showInt() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowInterstitialAd();
        // Leaves a mark in the preferences under LoadAds' key once the show has been asked for;
        // whether an ad appeared is not checked.
        GetEngine().Prefs().WriteInt(LoadAds::kShowIntKey, LoadAds::kInterstitialAsked);
    }
}

// The payout holds this behaviour through a handle: it may come after the scene is gone.
void showAD::showReward() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowRewardedAdsBoth([self = engine::Handle<showAD>(*this)] {
            // Null once the behaviour is gone, and then the payout has no effect.
            if (showAD* owner = self.Get()) {
                owner->rewardDone();
            }
        });
    }
}

void showAD::rewardDone() {
    engine::SetRequiredActive(*this, reward, "reward", true);
}

void showAD::bigBanner() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->ShowMediumBanner(AdPosition::Center);
    }
}

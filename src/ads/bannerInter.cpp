/*
 * Drives the ad facade from a scene object's activation, then writes the preference that asks
 * LoadAds for the next interstitial; when no facade is found, it does nothing, not even that
 * write.
 */
#include "ads/bannerInter.h"

#include "ads/AdFacade.h"
#include "ads/LoadAds.h"
#include "platform/engine/scene/Engine.h"

void bannerInter::OnActivated() {
    adCallingData* facade = FindAdFacade(GetEngine());
    if (facade == nullptr) {
        return;
    }
    facade->ShowMediumBanner(AdPosition::BottomLeft);
    if (showInter) {
        facade->ShowInterstitialAd();
    }
    GetEngine().Prefs().WriteInt(LoadAds::kShowIntKey, LoadAds::kInterstitialAsked);
}

void bannerInter::offBanner() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->HideMediumBannerEvent();
    }
}

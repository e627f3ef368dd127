/*
 * Builds the objects that carry advertising and consent, and wires them together before the first
 * scene uses them. The facade gets its settings and unit ids, then a loading panel beneath it, and
 * the two hold handles to each other. The reload trigger, app-open ad and consent flow each sit on
 * an object of their own.
 */
#include "scenes/AdServices.h"

#include "ads/LoadAds.h"
#include "ads/LoadingAds.h"
#include "ads/adsMediationAdmob.h"
#include "ads/appOpenManager.h"
#include "analytics/GDPR_Call.h"
#include "profile/CONSTANTS.h"

namespace scenes {

namespace {

// The primary network's published test units and placeholders at the second network.
admobAdsIDs TestUnits() {
    // All six banner fields share this one unit, so the size and Ecpm variants cannot be told
    // apart by id in test mode.
    constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
    admobAdsIDs ids;
    ids.Intersitial = "ca-app-pub-3940256099942544/1033173712";
    ids.RewardedVideo = "ca-app-pub-3940256099942544/5224354917";
    ids.RewardedInt = "ca-app-pub-3940256099942544/5354046379";
    ids.SmallBanner_1_Medium_Ecpm = kBanner;
    ids.Small_banners_1_Low_Ecpm = kBanner;
    ids.SmallBanner_2_Medium_Ecpm = kBanner;
    ids.Small_banners_2_Low_Ecpm = kBanner;
    ids.MediumBanner_Medium_Ecpm = kBanner;
    ids.MediumBanner_Low_Ecpm = kBanner;
    ids.MorviId = "1000001";
    ids.Morvi_Interstitial_ID = "interstitial_test";
    ids.Morvi_RewardedVideo = "rewarded_test";
    return ids;
}

}  // namespace

void AddAdServices(engine::Engine& engine) {
    engine::Engine::Batch batch(engine);

    engine::SceneObject& adsObject = engine.CreateObject("AdsManager");
    auto& facade = adsObject.AddBehaviour<adsMediationAdmob>();
    facade.EnableTestModeAds = true;
    facade.DisableDebugLogs = true;
    facade.banner1 = AdPosition::Top;
    facade.banner2 = AdPosition::Bottom;
    facade.TestAdmob_ID = TestUnits();

    // The panel is switched off before its behaviour is added. The link runs both ways: LoadingAds
    // reaches the facade through handler, and the facade reaches the panel through Loading.
    engine::SceneObject& panel = engine.CreateObject("Loading", &adsObject);
    panel.SetSwitchedOn(false);
    panel.AddBehaviour<LoadingAds>().handler = engine::Handle<adCallingData>(facade);
    facade.Loading = engine::Handle<engine::SceneObject>(panel);

    engine.CreateObject("InterstitialReload").AddBehaviour<LoadAds>();

    engine::SceneObject& appOpenObject = engine.CreateObject("AppOpenAd");
    auto& appOpen = appOpenObject.AddBehaviour<appOpenManager>();
    appOpen.TestAds = true;
    // Must be the same scene name the game loads for play, hence the shared constant.
    appOpen.playScene = CONSTANTS::GAMEPLAY_SCENE;
    appOpenObject.KeepAcrossLoads();

    engine::SceneObject& consent = engine.CreateObject("Consent");
    consent.AddBehaviour<GDPR_Call>();
    consent.KeepAcrossLoads();
}

}  // namespace scenes

/*
 * Answers the home screen's buttons by switching panels, opening scenes and asking for ads. The
 * wheel and the menu panel take turns: ShowWheelInPlaceOfMenu() hides this behaviour's own object
 * and OncrossClicked_wheel() brings it back. A stored flag limits the wheel's opening by itself to
 * one time.
 */
#include "menus/MainMenu.h"

#include "ads/AdFacade.h"
#include "analytics/Admob_LogHelper.h"
#include "menus/SceneFlow.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneReference.h"
#include "profile/CONSTANTS.h"

void MainMenu::OnStarted() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->Show_SmallBanner1();
        facade->Show_SmallBanner2();
        facade->LoadInterstitialAd();
    }
}

void MainMenu::ShowAd() {
    menus::RequestInterstitial(GetEngine());
}

void MainMenu::_LoadAds() {
    if (adCallingData* facade = FindAdFacade(GetEngine())) {
        facade->LoadInterstitialAd();
    }
}

void MainMenu::OpenPnl(engine::SceneObject& panel) {
    panel.SetSwitchedOn(true);
}

void MainMenu::moreGames() {
    GetEngine().GetDevice().OpenUrl(moreGamesAddress);
}

void MainMenu::Play() {
    Admob_LogHelper::LogGAEvent("_MainMenu_Secene");
    GetEngine().OpenScene(CONSTANTS::CAR_SELECTION);
}

void MainMenu::OnDailyRewardClicked() {
    engine::SetRequiredActive(*this, DailyReward, "DailyReward", true);
}

void MainMenu::OnCrossDailyReward() {
    engine::SetRequiredActive(*this, DailyReward, "DailyReward", false);
    menus::RequestInterstitial(GetEngine());
    engine::Preferences& prefs = GetEngine().Prefs();
    if (prefs.ReadInt(kSpinWheelKey) != 0) {
        return;
    }
    // The flag is written only when the wheel really appeared, so an attempt without a wheel is
    // repeated at the next close.
    if (ShowWheelInPlaceOfMenu()) {
        prefs.WriteInt(kSpinWheelKey, 1);
    }
}

void MainMenu::OnWheelClicked() {
    ShowWheelInPlaceOfMenu();
}

// Without a wheel to show, the menu stays: hiding it would leave the player an empty screen.
bool MainMenu::ShowWheelInPlaceOfMenu() {
    engine::SceneObject* wheel = engine::Require(*this, FortuneWheel, "FortuneWheel");
    if (wheel == nullptr) {
        return false;
    }
    // From here the menu depends on OncrossClicked_wheel() to be shown again.
    Object().SetSwitchedOn(false);
    wheel->SetSwitchedOn(true);
    return true;
}

void MainMenu::OncrossClicked_wheel() {
    engine::SetRequiredActive(*this, FortuneWheel, "FortuneWheel", false);
    // Does not depend on the wheel being found, so the menu returns either way.
    Object().SetSwitchedOn(true);
    menus::RequestInterstitial(GetEngine());
}

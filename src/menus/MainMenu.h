#pragma once

#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// The home screen's buttons, on the main menu panel. As it starts it asks for both small
/// banners and loads an interstitial. The first close of the daily reward panel on an
/// installation opens the prize wheel by itself.
class MainMenu : public engine::Behaviour {
  public:
    static constexpr std::string_view kSpinWheelKey = "SpinWheel";

    /// The daily reward panel.
    engine::Handle<engine::SceneObject> DailyReward;
    /// The prize wheel panel.
    engine::Handle<engine::SceneObject> FortuneWheel;
    /// The maker's page that moreGames() opens: an http or https address.
    std::string moreGamesAddress;

    /// An interstitial, then 5 under "ShowInt"; nothing without an ad facade.
    void ShowAd();
    void _LoadAds();
    void OpenPnl(engine::SceneObject& panel);
    /// Opens `moreGamesAddress` in the system's browser.
    void moreGames();
    /// To the garage, directly.
    void Play();
    void OnDailyRewardClicked();
    void OnCrossDailyReward();
    /// Shows the prize wheel in place of the menu panel.
    void OnWheelClicked();
    void OncrossClicked_wheel();

  protected:
    void OnStarted() override;

  private:
    /// Hides the menu panel behind the prize wheel; false, changing nothing, without a wheel.
    bool ShowWheelInPlaceOfMenu();
};

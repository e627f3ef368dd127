#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/UiWidgets.h"

/// The bar across the top of a menu screen: title, coin balance (counted up from 0 in
/// 0.5 s at every refresh), store and back buttons, and the operations of a video button
/// that pays 100 coins and of an exit button. The first top bar created is reachable
/// through GetInstance() until its scene is gone.
class TopBar : public engine::Behaviour {
  public:
    static constexpr double kCountSeconds = 0.5;
    static constexpr std::int32_t kVideoCoins = 100;

    static engine::Handle<TopBar> instance;
    /// The reachable top bar, or nullptr when none exists.
    static TopBar* GetInstance() { return instance.Get(); }
    /// Credits `coins` to the player and refreshes the reachable top bar's counter: every
    /// payout goes through here.
    static void PayGold(std::int32_t coins);

    /// The coin store panel; may be absent.
    engine::Handle<engine::SceneObject> Store;
    /// This screen's picture for the back button.
    engine::Sprite btnBackSprite;
    engine::Handle<engine::Button> btnBack;
    engine::Handle<engine::Button> btnStore;
    engine::Handle<engine::Text> txtMenuName;
    engine::Handle<engine::Text> txtCoin;
    std::string menuName;
    /// What the back button does on this screen; may be empty.
    std::vector<std::function<void()>> OnbackPressed;

    /// Counts the coin label up from 0 to the balance.
    void UpdateCoins();
    void OpenStore();
    /// To `sceneName` through the loading scene.
    void ChangeScene(std::string_view sceneName);
    void ExitApp();
    /// A rewarded ad that pays 100 coins, without a pop-up.
    void OnPressWatchVideo();

    /// "1,234,567": whole numbers with a comma between groups of three digits.
    static std::string GroupedThousands(std::int64_t value);

  protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

  private:
    engine::TweenId countTween_ = 0;
};

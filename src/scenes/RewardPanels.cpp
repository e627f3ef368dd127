#include "scenes/RewardPanels.h"

#include "menus/MainMenu.h"
#include "platform/engine/ui/UiWidgets.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

// A titled panel whose close button runs `close` of the main menu on the same canvas.
void ClosablePanel(engine::SceneObject& panel, std::string title, void (MainMenu::*close)()) {
    engine::SceneObject& background = Widget(panel, "Background", {0, 0}, {1000, 700});
    background.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.95f};
    Label(background, "Title", std::move(title), {0, -280}, {900, 90}, 56);
    MainMenu* menu = panel.Parent() != nullptr
                         ? panel.Parent()->GetBehaviourInChildren<MainMenu>(true)
                         : nullptr;
    ButtonWidget(background, "btnClose", "X", {440, -300},
                 menu != nullptr ? Call(*menu, close) : std::function<void()>([] {}), {90, 90});
}

}  // namespace

void BuildDailyRewardPanel(engine::Engine& /*engine*/, engine::SceneObject& panel) {
    ClosablePanel(panel, "DAILY REWARD", &MainMenu::OnCrossDailyReward);
}

void BuildFortuneWheelPanel(engine::Engine& /*engine*/, engine::SceneObject& panel) {
    ClosablePanel(panel, "PRIZE WHEEL", &MainMenu::OncrossClicked_wheel);
}

}  // namespace scenes

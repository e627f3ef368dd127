/*
 * Builds the mode selection screen: a back action that returns to car selection, and a centred row
 * of three picture buttons that hand their index, 0 to 2, to ModeSelection. The widgets are made
 * between the begin and end calls of the menu screen, and the scene loader comes last so that its
 * loading screen covers them all.
 */
#include "menus/ModeSelection.h"
#include "menus/TopBar.h"
#include "platform/engine/ui/UiRect.h"
#include "profile/CONSTANTS.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

void BuildModeSelectionScene(engine::Engine& engine) {
    MenuScreen screen = BeginMenuScreen(engine, "SELECT MODE");
    screen.topBar.OnbackPressed = {
        Call(screen.topBar, &TopBar::ChangeScene, std::string_view(CONSTANTS::CAR_SELECTION))};
    engine::SceneObject& modes = Widget(screen.canvas, "Modes", {0, 40}, {1800, 600});
    auto& selection = modes.AddBehaviour<ModeSelection>();
    const char* captions[] = {"FREE MODE", "LEVEL MODE", "POLICE MODE"};
    const char* names[] = {"btnFreeMode", "btnLevelMode", "btnPoliceMode"};
    // A picture of each mode above its caption: a car, the finish line, a police car.
    const engine::Sprite pictures[] = {
        {"car", {90, 180}}, {"finish_line", {260, 65}}, {"car_police", {90, 180}}};
    const engine::Color colours[] = {
        {0.2f, 0.5f, 0.95f, 1}, engine::Color::White(), engine::Color::White()};
    for (std::int32_t mode = 0; mode < 3; ++mode) {
        // Centres fall at x = -560, 0 and 560, so buttons 480 wide leave gaps of 80. The index
        // also picks the name, caption, picture and colour, so those lists must keep the same
        // order.
        engine::Button& button = ButtonWidget(
            modes, names[mode], captions[mode], {(static_cast<float>(mode) - 1) * 560, 0},
            Call(selection, &ModeSelection::SelectedMode, mode), {480, 360});
        // The dereference relies on ButtonWidget giving the button a child named "Label".
        engine::SceneObject& caption = *button.Object().FindChild("Label");
        caption.GetBehaviour<engine::UiRect>()->offset = {0, 120};
        caption.GetBehaviour<engine::UiRect>()->size = {460, 80};
        auto& picture = Widget(button.Object(), "Picture", {0, -40}, pictures[mode].pixelSize)
                            .AddBehaviour<engine::Image>();
        picture.sprite = pictures[mode];
        picture.color = colours[mode];
    }
    EndMenuScreen(screen);
    AddSceneLoader(engine);
}

}  // namespace scenes

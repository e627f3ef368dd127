#include "menus/ModeSelection.h"
#include "menus/TopBar.h"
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
    for (std::int32_t mode = 0; mode < 3; ++mode) {
        ButtonWidget(modes, names[mode], captions[mode], {(static_cast<float>(mode) - 1) * 560, 0},
                     Call(selection, &ModeSelection::SelectedMode, mode), {480, 360});
    }
    EndMenuScreen(screen);
    AddSceneLoader(engine);
}

}  // namespace scenes

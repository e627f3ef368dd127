/*
 * Lays out the level buttons in rows of five and hands them to one LevelSelection behaviour, which
 * receives the index of the clicked level. Buttons and lock marks are appended together, so the
 * same position in both lists belongs to the same level. The back button leads to the mode
 * selection.
 */
#include "menus/LevelSelection.h"
#include "menus/TopBar.h"
#include "profile/CONSTANTS.h"
#include "scenes/Catalogue.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"

#include <string>

namespace scenes {

namespace {

constexpr int kColumns = 5;

}  // namespace

void BuildLevelSelectionScene(engine::Engine& engine) {
    MenuScreen screen = BeginMenuScreen(engine, "SELECT LEVEL");
    screen.topBar.OnbackPressed = {
        Call(screen.topBar, &TopBar::ChangeScene, std::string_view(CONSTANTS::MODE_SELECTION))};
    engine::SceneObject& grid = Widget(screen.canvas, "LevelGrid", {0, 0}, {1600, 700});
    auto& levels = grid.AddBehaviour<LevelSelection>();
    levels.isTesting = false;
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        const auto level = static_cast<std::int32_t>(i);
        // Integer division picks the row before the conversion to float. Index 7 is column 2, row
        // 1, which gives x = 0 and y = 40.
        const engine::Vec2 at{static_cast<float>(level % kColumns - kColumns / 2) * 300,
                              static_cast<float>(level / kColumns) * 260 - 220};
        engine::SceneObject& widget =
            Widget(grid, "Level_" + std::to_string(i + 1), at, {240, 200});
        // The completion mark is the button's first child.
        auto& mark =
            Widget(widget, "Done", {80, -70}, {60, 60}, false).AddBehaviour<engine::Image>();
        mark.sprite = {"icon_check", {64, 64}};
        mark.color = {0.2f, 0.9f, 0.3f, 1.0f};
        // The click passes the zero-based index, while the label shows one more: the button "3"
        // selects 2.
        engine::Button& button =
            AddButton(widget, Call(levels, &LevelSelection::LevelSelect, level));
        // Buttons start locked: not clickable, with the lock showing and the completion mark
        // switched off in the same corner.
        button.interactable = false;
        Label(widget, "Label", std::to_string(i + 1), {0, -10}, {200, 100}, 64);
        Label(widget, "Name", std::string(Levels()[i].name), {0, 70}, {230, 40}, 22);
        auto& lock = Widget(widget, "Lock", {80, -70}, {60, 60}).AddBehaviour<engine::Image>();
        lock.sprite = {"icon_lock", {64, 64}};
        levels.Level_List.emplace_back(button);
        levels.lockMarks.emplace_back(lock.Object());
    }
    levels.btnStart = ButtonWidget(grid, "btnStart", "START", {0, 330}, [] {}, {360, kFingerUnits});
    EndMenuScreen(screen);
}

}  // namespace scenes

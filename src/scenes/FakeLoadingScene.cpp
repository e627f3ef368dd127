/*
 * Builds the loading screen in two layers: a row of dot sprites in the world, seen by an
 * orthographic camera looking straight down, and a canvas with the title, a tip and the bar.
 * Nothing moves here; the builder only creates objects and passes references to the behaviours
 * that run later. DrawPathAnimation works on the dots from their parent row, while FakeLoading and
 * LoadingScreen sit together on the canvas and receive the bar and the tip text.
 */
#include "menus/DrawPathAnimation.h"
#include "menus/FakeLoading.h"
#include "menus/LoadingScreen.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuWidgets.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr int kDots = 5;

// A row of dots in the world below the bar, lit one after another.
void BuildDots(engine::Engine& engine) {
    engine::SceneObject& camera = Create(engine, "LoadingCamera");
    auto& view = camera.AddBehaviour<engine::Camera>();
    view.orthographic = true;
    camera.GetTransform().Position({0, 10, 0});
    camera.GetTransform().Euler({90, 0, 0});
    engine::SceneObject& row = Create(engine, "Dots");
    row.GetTransform().Position({0, 0, -3});
    for (int i = 0; i < kDots; ++i) {
        engine::SceneObject& dot = Create(engine, "Dot_" + std::to_string(i), &row);
        // The integer division kDots / 2 gives 2, so i - 2 runs from -2 to 2 and the dots stand at
        // x = -2.4, -1.2, 0, 1.2 and 2.4. This centres the row for an odd count; an even one would
        // sit half a step to the left.
        dot.GetTransform().LocalPosition({static_cast<float>(i - kDots / 2) * 1.2f, 0, 0});
        auto& sprite = dot.AddBehaviour<engine::SpriteRenderer>();
        sprite.sprite = {"dot", {48, 48}};
    }
    row.AddBehaviour<DrawPathAnimation>();
}

}  // namespace

void BuildFakeLoadingScene(engine::Engine& engine) {
    BuildDots(engine);
    engine::SceneObject& canvas = MenuCanvas(engine);
    // Only partly opaque, so that the dots in the world still show through the canvas.
    ScreenWidget(canvas, "Background").AddBehaviour<engine::Image>().color = {0.02f, 0.02f, 0.05f,
                                                                              0.6f};
    // Title, tip and bar in the upper half: the medium banner fills the bottom-left corner.
    Label(canvas, "Title", "LOADING...", {0, -300}, {800, 100}, 64);
    auto& bar = Widget(canvas, "fillBar", {0, -60}, {1000, 48}).AddBehaviour<engine::Image>();
    bar.color = {0.95f, 0.55f, 0.1f, 1.0f};
    bar.FillAmount(0.0f);
    canvas.AddBehaviour<FakeLoading>().fillBar = bar;

    auto& tips = canvas.AddBehaviour<LoadingScreen>();
    tips.InstructiosText = Label(canvas, "InstructiosText", "", {0, -180}, {1500, 80}, 36);
    tips.LoadingInstrucitons = {
        "Drift through traffic to fill the meter faster.",
        "Police cars join the chase one after another: keep moving.",
        "Crashing into walls fills the damage bar.",
        "Finish every level to open the next one.",
        "Unlock new paints for each car in the garage.",
    };
}

}  // namespace scenes

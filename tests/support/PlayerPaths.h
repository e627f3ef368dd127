#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/engine/ui/UiWidgets.h"
#include "scenes/Scenes.h"

namespace testsupport {

/// A front end as its tests drive it: keys and the mouse through that front end's own events
/// (SDL's, the page's), and its frames.
struct FrontEndDriver {
    std::function<void(engine::KeyCode)> tapKey;
    /// A pointer pressed (0), moved (1) or let go (2) at a point in canvas pixels.
    std::function<void(int kind, engine::Vec2 at)> pointer;
    /// Runs frames for about `seconds`.
    std::function<void(double seconds)> run;
};

inline std::string FocusedPath(engine::Engine& engine) {
    const engine::SceneObject* selected = engine::Selection::Of(engine).Selected();
    return selected != nullptr ? selected->Path() : std::string("nothing");
}

inline engine::Vec2 CenterOf(engine::Engine& engine, const std::string& path) {
    return engine::PlacementOf(*engine.FindObject(path)).rect.Center();
}

/// Space while the start-up screen types its tagline shows the whole of it at once.
inline void SpaceShowsTheWholeStartUpText(engine::Engine& engine, const FrontEndDriver& front) {
    engine.OpenScene(scenes::kStartScene);
    front.run(0.1);
    const auto* tagline = engine.FindObject("Canvas/Tagline")->GetBehaviour<engine::Text>();
    ASSERT_LT(tagline->Content().size(), 10u) << tagline->Content();
    front.tapKey(engine::KeyCode::Space);
    front.run(0.04);
    EXPECT_EQ(tagline->Content(), "Slide through the city");
}

/// Tab reaches the main menu's play button, the arrows move away from it and back, Enter
/// opens the garage; there Tab and the arrows move the focus and Escape goes back to the
/// main menu through the loading screen.
inline void KeysWalkTheMainMenuAndTheGarage(engine::Engine& engine, const FrontEndDriver& front) {
    const std::string play = "Canvas/MainMenuPanel/Buttons/btnPlay";
    engine.OpenScene("MainMenu");
    front.run(0.1);
    const auto tabTo = [&](const std::string& path) {
        for (int tab = 0; tab < 40 && FocusedPath(engine) != path; ++tab) {
            front.tapKey(engine::KeyCode::Tab);
            front.run(0.02);
        }
    };
    tabTo(play);
    ASSERT_EQ(FocusedPath(engine), play);
    // The arrows move the focus the way they point.
    front.tapKey(engine::KeyCode::Down);
    front.run(0.02);
    const std::string below = FocusedPath(engine);
    ASSERT_NE(below, play);
    ASSERT_NE(below, "nothing");
    EXPECT_GT(CenterOf(engine, below).y, CenterOf(engine, play).y);
    front.tapKey(engine::KeyCode::Up);
    front.run(0.02);
    ASSERT_NE(FocusedPath(engine), "nothing");
    EXPECT_LT(CenterOf(engine, FocusedPath(engine)).y, CenterOf(engine, below).y);
    tabTo(play);
    ASSERT_EQ(FocusedPath(engine), play);
    front.tapKey(engine::KeyCode::Enter);
    front.run(0.05);
    ASSERT_EQ(engine.ActiveSceneName(), "CarSelection");

    front.tapKey(engine::KeyCode::Tab);
    front.run(0.02);
    const std::string first = FocusedPath(engine);
    EXPECT_NE(first, "nothing");
    front.tapKey(engine::KeyCode::Tab);
    front.run(0.02);
    EXPECT_NE(FocusedPath(engine), first);
    front.tapKey(engine::KeyCode::Right);
    front.tapKey(engine::KeyCode::Left);
    front.run(0.02);
    EXPECT_NE(FocusedPath(engine), "nothing");
    front.tapKey(engine::KeyCode::Escape);
    front.run(0.1);
    EXPECT_EQ(engine.ActiveSceneName(), "FakeLoading");
    front.run(5.1);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
}

/// A press on the play button let go off it does not click; pressed and let go on it does.
inline void ReleaseOffAButtonDoesNotClick(engine::Engine& engine, const FrontEndDriver& front) {
    engine.OpenScene("MainMenu");
    front.run(0.1);
    const engine::Vec2 play = CenterOf(engine, "Canvas/MainMenuPanel/Buttons/btnPlay");
    front.pointer(0, play);
    front.pointer(1, {5, 700});
    front.pointer(2, {5, 700});
    front.run(0.1);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    front.pointer(0, play);
    front.pointer(2, play);
    front.run(0.05);
    EXPECT_EQ(engine.ActiveSceneName(), "CarSelection");
}

/// A slider and a steering wheel follow the pointer that holds them; the wheel is let go with
/// it.
inline void SliderAndWheelFollowTheDrag(engine::Engine& engine, const FrontEndDriver& front) {
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddBehaviour<engine::Canvas>();
    engine::SceneObject& volume = engine.CreateObject("Volume", &canvas);
    volume.AddBehaviour<engine::UiRect>().size = {600, 60};
    auto& slider = volume.AddBehaviour<engine::Slider>();
    engine::SceneObject& wheelObject = engine.CreateObject("Wheel", &canvas);
    auto& wheelRect = wheelObject.AddBehaviour<engine::UiRect>();
    wheelRect.size = {300, 300};
    wheelRect.offset = {0, 300};
    auto& wheel = wheelObject.AddBehaviour<engine::DragHandle>();
    std::vector<float> turns;
    int releases = 0;
    wheel.dragged.AddPersistent([&](engine::Vec2 at) { turns.push_back(at.x); });
    wheel.released.AddPersistent([&] { ++releases; });
    front.run(0.02);

    const engine::PixelRect bar = engine::PlacementOf(volume).rect;
    front.pointer(0, bar.Center());
    front.pointer(1, {bar.min.x + bar.size.x * 0.25f, bar.Center().y});
    front.run(0.02);
    EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
    front.pointer(1, {bar.min.x + bar.size.x * 0.9f, bar.Center().y + 200});
    front.pointer(2, {bar.min.x + bar.size.x * 0.9f, bar.Center().y + 200});
    front.run(0.02);
    EXPECT_NEAR(slider.Value(), 0.9f, 0.01f);

    const engine::PixelRect rim = engine::PlacementOf(wheelObject).rect;
    front.pointer(0, rim.Center());
    front.pointer(1, {rim.Max().x - 1, rim.Center().y});
    front.run(0.02);
    EXPECT_EQ(releases, 0);
    front.pointer(2, {rim.Max().x - 1, rim.Center().y});
    front.run(0.02);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0], 0.0f, 0.01f);
    EXPECT_NEAR(turns[1], 1.0f, 0.02f);
    EXPECT_EQ(releases, 1);
}

}  // namespace testsupport

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/Minimap.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"

namespace {

using engine::SceneObject;

struct MapScene {
    explicit MapScene(int mode) {
        scenes::RegisterScenes(engine.Scenes());
        engine.Prefs().WriteInt("MD", mode);
        engine.Prefs().WriteInt("LEVEL_NUMBER", 0);
        engine.OpenScene("GamePlay");
        engine.StepFrame(0.02);
        engine::Press(engine, "Canvas/Objective_Panel/Skip_button");
        for (int frame = 0; frame < 10; ++frame) {
            engine.StepFrame(0.02);
        }
    }
    SceneObject& At(const std::string& path) { return *engine.FindObject(path); }
    /// Screen degrees of the guide arrow, clockwise from up.
    float ArrowDegrees() { return -At("Canvas/GuideArrow").GetTransform().LocalEuler().z; }
    /// Degrees from the car's nose to `target`, clockwise: where it lies on the screen, whose
    /// view turns with the car.
    float Bearing(const std::string& target) {
        const engine::Transform& car =
            At("Vehicles/" + std::string(scenes::Cars()[0].name)).GetTransform();
        const engine::Vec3 to = At(target).GetTransform().Position() - car.Position();
        return (std::atan2(to.x, to.z) - std::atan2(car.Forward().x, car.Forward().z)) * 57.29578f;
    }

    engine::Engine engine;
};

float Turn(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// Level mode: the map outlines the track with the car on it, and the guide arrow points at
// the next gate, then at the one after it once the first is passed.
TEST(Scenes, TheMinimapShowsTheTrackAndTheArrowPointsToTheNextGate) {
    MapScene scene(1);
    SceneObject& map = scene.At("Canvas/Minimap");
    int outline = 0;
    for (std::size_t i = 0; i < map.ChildCount(); ++i) {
        outline += map.Child(i).Name() == "Outline" ? 1 : 0;
    }
    EXPECT_EQ(outline, Minimap::kOutlineDots);
    EXPECT_TRUE(map.FindChild("Car")->IsLive());
    EXPECT_TRUE(map.FindChild("Finish")->IsLive());
    ASSERT_TRUE(scene.At("Canvas/GuideArrow").IsLive());
    EXPECT_NEAR(
        Turn(scene.ArrowDegrees() - scene.Bearing("Levels/Level_1/Checkpoints/Checkpoint_1")), 0.0f,
        1.0f);
    engine::Physics::Of(scene.engine)
        .InjectTrigger(scene.At("Levels/Level_1/Checkpoints/Checkpoint_1"),
                       scene.At("Vehicles/" + std::string(scenes::Cars()[0].name)));
    scene.engine.StepFrame(0.02);
    EXPECT_NEAR(
        Turn(scene.ArrowDegrees() - scene.Bearing("Levels/Level_1/Checkpoints/Checkpoint_2")), 0.0f,
        1.0f);
}

// Police mode has no gates: the map shows the police, and no guide arrow.
TEST(Scenes, ThePoliceShowOnTheMapAndNoArrowWithoutGates) {
    MapScene scene(2);
    for (int frame = 0; frame < 200; ++frame) {
        scene.engine.StepFrame(0.02);
    }
    EXPECT_TRUE(scene.At("Canvas/Minimap").FindChild("Police")->IsLive());
    EXPECT_FALSE(scene.At("Canvas/GuideArrow").IsLive());
}

// The first level shows how to drift as its count-in starts, once: the next start of it
// does not.
TEST(Scenes, TheFirstLevelShowsHowToDriftOnce) {
    MapScene first(1);
    const SceneObject& hint = first.At("Canvas/DriftHint");
    EXPECT_TRUE(hint.IsLive());
    EXPECT_NE(hint.FindChild("Text")->GetBehaviour<engine::Text>()->Content().find("DRIFT"),
              std::string::npos);
    for (int frame = 0; frame < 300; ++frame) {
        first.engine.StepFrame(0.02);
    }
    EXPECT_FALSE(hint.IsLive());
    first.engine.OpenScene("GamePlay");
    first.engine.StepFrame(0.02);
    engine::Press(first.engine, "Canvas/Objective_Panel/Skip_button");
    first.engine.StepFrame(0.02);
    EXPECT_FALSE(first.At("Canvas/DriftHint").IsLive());
}

}  // namespace

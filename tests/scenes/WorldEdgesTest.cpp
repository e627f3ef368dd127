#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "platform/world/Path.h"
#include "platform/world/Road.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

/// The gameplay scene of a mode and level, played past its objective panel and count-in.
struct Drive {
    Drive(int mode, int level) {
        scenes::RegisterScenes(engine.Scenes());
        engine.Prefs().WriteInt("MD", mode);
        engine.Prefs().WriteInt("LEVEL_NUMBER", level);
        engine.OpenScene("GamePlay");
        engine.StepFrame(0.02);
        engine::Press(engine, "Canvas/Objective_Panel/Skip_button");
        Run(4.0);
    }
    void Run(double seconds) {
        for (int frame = static_cast<int>(seconds / 0.02); frame > 0; --frame) {
            engine.StepFrame(0.02);
        }
    }
    SceneObject& Car() {
        return *engine.FindObject("Vehicles/" + std::string(scenes::Cars()[0].name));
    }
    /// Puts the car at `at` facing `heading`, then holds full throttle and boost, straight on,
    /// for `seconds` of game time.
    Vec3 FullThrottleFrom(Vec3 at, float heading, double seconds) {
        Car().GetTransform().Position(at);
        Car().GetTransform().Euler({0, heading, 0});
        Car().GetBehaviour<engine::RigidBody>()->Velocity({0, 0, 0});
        input::DrivingActions& keys = input::InputActions::Of(engine).From(input::Source::Bot);
        for (int frame = static_cast<int>(seconds / 0.02); frame > 0; --frame) {
            keys.throttle = 1.0f;
            keys.boost = true;
            engine.StepFrame(0.02);
        }
        return Car().GetTransform().Position();
    }

    engine::Engine engine;
};

// Driving flat out straight at the edge of a town for 20 s of game time: the car stays inside
// its boundary wall. Heading 90 faces +x, 270 faces -x.
TEST(Scenes, TheCarCannotLeaveTheStreetGridOrThePoliceCity) {
    struct Case {
        const char* place;
        int mode;
        Vec3 origin;
        float half;  // the boundary's half size round the town's middle
        Vec3 from;   // from the origin, on a street
        float heading;
    };
    const Case cases[] = {
        {"street grid east", 0, {0, 0, 0}, 128.0f, {60, 0, -40}, 90.0f},
        {"police city west", 2, {0, 0, 3000}, 315.0f, {-100, 0, 0}, 270.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Drive drive(c.mode, 0);
        const Vec3 at = drive.FullThrottleFrom(c.origin + c.from, c.heading, 20.0);
        EXPECT_LT(std::abs(at.x - c.origin.x), c.half);
        EXPECT_LT(std::abs(at.z - c.origin.z), c.half);
    }
}

// Off a track's road at full throttle for 20 s, square across it: the barrier at the edge
// of the run-off holds the car, which stays within the run-off of the road.
TEST(Scenes, TheCarStaysInsideATracksBarriers) {
    for (const int level : {0, 9}) {
        SCOPED_TRACE(level);
        Drive drive(1, level);
        const scenes::LevelRecord& record = scenes::Levels()[static_cast<std::size_t>(level)];
        const world::Road& road =
            *drive.engine.FindObject("Levels/Level_" + std::to_string(level + 1) + "/Track")
                 ->GetBehaviour<world::Road>();
        const float along = road.centreline.Length() * 0.3f;
        const world::Vec2 p = road.centreline.PointAt(along);
        const world::Vec2 left = road.centreline.LeftAt(along);
        const float heading = std::atan2(left.x, left.y) * 180.0f / 3.14159265f;
        const Vec3 at = drive.FullThrottleFrom({p.x, 0, p.y}, heading, 20.0);
        const world::Vec2 ground{at.x, at.z};
        const float off =
            world::Length(ground - road.centreline.PointAt(road.centreline.Nearest(ground)));
        EXPECT_LT(off, record.width / 2.0f + record.kerb + record.runOff);
    }
}

}  // namespace

#include "scenes/Ghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "platform/world/LaneNetwork.h"
#include "platform/world/Path.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr int kSeconds = 60;
constexpr int kFramesASecond = 50;

/// Level 1 of level mode opened and its objective skipped; the frames after it are 1/50 s,
/// one physics step each.
struct LevelRun {
    LevelRun() {
        scenes::RegisterScenes(engine.Scenes());
        engine.Prefs().WriteInt("MD", 1);
        engine.Prefs().WriteInt("LEVEL_NUMBER", 0);
    }
    void Open() {
        engine.OpenScene("GamePlay");
        engine.StepFrame(0.02);
        engine::Press(engine, "Canvas/Objective_Panel/Skip_button");
        engine.StepFrame(0.02);
        engine.Module<adnetwork::AdNetwork>().CloseShownAd();
    }
    SceneObject& Car() {
        return *engine.FindObject("Vehicles/" + std::string(scenes::Cars()[0].name));
    }

    engine::Engine engine;
};

// A driver's minute of a lap: throttle with steering that changes every few seconds,
// handbrake flicks, a brake and a boost.
input::DrivingActions Script(int frame) {
    const int second = frame / kFramesASecond;
    input::DrivingActions step;
    step.throttle = second % 6 == 5 ? 0.0f : 0.9f;
    step.brake = second % 6 == 5 ? 0.5f : 0.0f;
    step.steer = std::sin(static_cast<float>(frame) * 0.013f) * 0.8f;
    step.handbrake = second % 7 == 3 && frame % kFramesASecond < 20;
    step.boost = second % 11 == 9;
    return step;
}

/// Steering towards the route 15 m ahead, with `wobble` added: a driver who keeps to the road.
float Towards(const SceneObject& car, const world::Path& route, float wobble) {
    const Vec3 at = car.GetTransform().Position();
    const world::Vec2 here{at.x, at.z};
    const world::Vec2 ahead = route.PointAt(route.Nearest(here) + 15.0f);
    const Vec3 forward = car.GetTransform().Forward();
    const Vec3 right = car.GetTransform().Right();
    const world::Vec2 to = ahead - here;
    const float angle =
        std::atan2(to.x * right.x + to.y * right.z, to.x * forward.x + to.y * forward.z);
    return std::clamp(angle * 2.0f + wobble * 0.3f, -1.0f, 1.0f);
}

// The ghost of a recorded run, stored as the game stores a best run and replayed in the next
// run of the level, is where the recorded car was at every second of a minute, to 1 cm.
TEST(Scenes, AGhostFollowsTheRecordedRunToACentimetreEverySecondOfAMinute) {
    std::vector<Vec3> recorded;
    std::string stored;
    {
        LevelRun run;
        run.Open();
        input::DrivingActions& bot = input::InputActions::Of(run.engine).From(input::Source::Bot);
        const world::Path& route =
            run.engine.FindObject("Levels/Level_1")->GetBehaviour<world::Route>()->path;
        for (int frame = 0; frame <= kSeconds * kFramesASecond; ++frame) {
            if (frame % kFramesASecond == 0) {
                recorded.push_back(run.Car().GetTransform().Position());
            }
            bot = Script(frame);
            bot.steer = Towards(run.Car(), route, bot.steer);
            run.engine.StepFrame(0.02);
        }
        stored = scenes::EncodeRun(run.Car().GetBehaviour<scenes::GhostRecorder>()->Run());
    }
    // It went somewhere: far from the grid.
    ASSERT_GT((recorded.back() - recorded.front()).Length(), 100.0f);

    LevelRun next;
    next.engine.Prefs().WriteText(scenes::GhostKey(0), stored);
    next.Open();
    const SceneObject& ghost = *next.engine.FindObject("Ghost");
    ASSERT_TRUE(ghost.IsLive());
    float worst = 0.0f;
    for (int frame = 0; frame <= kSeconds * kFramesASecond; ++frame) {
        if (frame % kFramesASecond == 0) {
            const Vec3 gap =
                ghost.GetTransform().Position() - recorded[static_cast<std::size_t>(frame / 50)];
            worst = std::max(worst, gap.Length());
            EXPECT_LT(gap.Length(), 0.01f) << "at " << frame / kFramesASecond << " s";
        }
        next.engine.StepFrame(0.02);
    }
    RecordProperty("worst_gap_m", std::to_string(worst));
    // The player's own car stood still on the grid meanwhile: the ghost drove alone.
    EXPECT_LT((next.Car().GetTransform().Position() - recorded.front()).Length(), 1.0f);
}

// The settings switch the ghost off (and on again); while it is off, a stored run shows no
// ghost.
TEST(Scenes, TheSettingsTurnTheGhostOff) {
    LevelRun run;
    scenes::RecordedRun ahead(200, input::DrivingActions{1.0f, 0.0f, 0.0f, false, false});
    run.engine.Prefs().WriteText(scenes::GhostKey(0), scenes::EncodeRun(ahead));
    run.engine.OpenScene("MainMenu");
    for (int frame = 0; frame < 30; ++frame) {
        run.engine.StepFrame(0.02);
    }
    ASSERT_TRUE(engine::Press(run.engine, "Canvas/MainMenuPanel/Buttons/btnSettings"));
    run.engine.StepFrame(0.02);
    const std::string ghostButton = "Canvas/SettingsPopup/btnGhost";
    const auto caption = [&] {
        return run.engine.FindObject(ghostButton + "/Label")
            ->GetBehaviour<engine::Text>()
            ->Content();
    };
    EXPECT_EQ(caption(), "GHOST ON");
    ASSERT_TRUE(engine::Press(run.engine, ghostButton));
    EXPECT_EQ(caption(), "GHOST OFF");
    EXPECT_EQ(run.engine.Prefs().ReadInt(scenes::kGhostShownKey, 1), 0);
    run.Open();
    run.engine.StepFrame(0.02);
    EXPECT_FALSE(run.engine.FindObject("Ghost")->IsLive());

    run.engine.Prefs().WriteInt(scenes::kGhostShownKey, 1);
    run.Open();
    EXPECT_TRUE(run.engine.FindObject("Ghost")->IsLive());
}

// A run's text gives back the very same inputs; damaged text gives no run at all.
TEST(Scenes, ARecordedRunReadsBackExactly) {
    scenes::RecordedRun run;
    for (int frame = 0; frame < 500; ++frame) {
        run.push_back(Script(frame));
    }
    const scenes::RecordedRun back = scenes::DecodeRun(scenes::EncodeRun(run));
    ASSERT_EQ(back.size(), run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(back[i].steer, run[i].steer);
        EXPECT_EQ(back[i].throttle, run[i].throttle);
        EXPECT_EQ(back[i].handbrake, run[i].handbrake);
        EXPECT_EQ(back[i].boost, run[i].boost);
    }
    EXPECT_TRUE(scenes::DecodeRun("not a run").empty());
}

}  // namespace

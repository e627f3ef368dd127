#include <gtest/gtest.h>

#include <string>

#include "gameplay/RunResult.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/InputActions.h"
#include "scenes/Catalogue.h"
#include "scenes/Ghost.h"
#include "scenes/Scenes.h"

namespace {

using engine::SceneObject;

/// Level 1 played to its finish: every gate passed, then the car waits `waitSeconds` on the
/// grid before it drives over the line.
struct FinishedRun {
    explicit FinishedRun(engine::Engine& engine, double waitSeconds) : engine(engine) {
        engine.Prefs().WriteInt("MD", 1);
        engine.Prefs().WriteInt("LEVEL_NUMBER", 0);
        engine.OpenScene("GamePlay");
        engine.StepFrame(0.02);
        engine::Press(engine, "Canvas/Objective_Panel/Skip_button");
        // The player closes the interstitial the skip brings.
        Run(0.5);
        engine.Module<adnetwork::AdNetwork>().CloseShownAd();
        Run(3.5 + waitSeconds);
        SceneObject& car = *engine.FindObject("Vehicles/" + std::string(scenes::Cars()[0].name));
        SceneObject& gates = *engine.FindObject("Levels/Level_1/Checkpoints");
        for (std::size_t i = 0; i < gates.ChildCount(); ++i) {
            engine::Physics::Of(engine).InjectTrigger(gates.Child(i), car);
        }
        input::InputActions::Of(engine).From(input::Source::Bot).throttle = 1.0f;
        for (int frame = 0; frame < 500 && !Panel().OwnActive(); ++frame) {
            engine.StepFrame(0.02);
        }
        EXPECT_TRUE(Panel().OwnActive());
        input::InputActions::Of(engine).Release(input::Source::Bot);
    }
    void Run(double seconds) {
        for (int frame = static_cast<int>(seconds / 0.02); frame > 0; --frame) {
            engine.StepFrame(0.02);
        }
    }
    SceneObject& Panel() const { return *engine.FindObject("Canvas/pnlLevelComplete"); }
    std::string Line(const std::string& name) const {
        return Panel().FindChild(name)->GetBehaviour<engine::Text>()->Content();
    }
    bool NewBest() const { return Panel().FindChild("NewBest")->OwnActive(); }

    engine::Engine& engine;
};

// The first finish of a level is the best so far: stored under our own key and shown with
// "NEW BEST", its run kept as the ghost; a slower finish later leaves the stored best and
// the ghost as they were and shows no new best.
TEST(Scenes, ANewBestIsStoredAndShownAndASlowerRunLeavesIt) {
    engine::Engine engine;
    scenes::RegisterScenes(engine.Scenes());
    const std::string key = BestTimeKey(1, 0);
    ASSERT_FALSE(engine.Prefs().Holds(key));
    float best = 0.0f;
    {
        FinishedRun run(engine, 0.0);
        ASSERT_TRUE(engine.Prefs().Holds(key));
        best = engine.Prefs().ReadFloat(key);
        EXPECT_GT(best, 3.0f);
        EXPECT_TRUE(run.NewBest());
        EXPECT_EQ(run.Line("PersonalBest").rfind("BEST " + RunResult::Clock(best), 0), 0u)
            << run.Line("PersonalBest");
        EXPECT_EQ(run.Line("DriftScoreTotal").rfind("DRIFT SCORE ", 0), 0u);
        // The best run is kept as the level's ghost.
        EXPECT_FALSE(scenes::DecodeRun(engine.Prefs().ReadText(scenes::GhostKey(0))).empty());
    }
    const std::string ghost = engine.Prefs().ReadText(scenes::GhostKey(0));
    {
        FinishedRun run(engine, 3.0);
        EXPECT_EQ(engine.Prefs().ReadFloat(key), best);
        EXPECT_EQ(engine.Prefs().ReadText(scenes::GhostKey(0)), ghost);
        EXPECT_FALSE(run.NewBest());
        EXPECT_EQ(run.Line("PersonalBest").rfind("BEST " + RunResult::Clock(best), 0), 0u);
    }
    // The drift best has a key of its own, per mode and level.
    EXPECT_NE(BestDriftKey(1, 0), key);
    EXPECT_NE(BestDriftKey(1, 0), BestDriftKey(1, 1));
    EXPECT_NE(BestDriftKey(1, 0), BestDriftKey(2, 0));
}

}  // namespace

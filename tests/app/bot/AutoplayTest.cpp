#include "app/bot/Autoplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriftDetector.h"
#include "scenes/Scenes.h"

namespace {

using Texts = std::vector<std::string>;

/// The game's scenes with the bot attached, run on the manual clock at 60 frames a second
/// from the start-up scene, as `driftgame --autoplay` runs them.
struct BotGame {
    explicit BotGame(std::vector<bot::Run> plan) {
        scenes::RegisterScenes(engine.Scenes());
        bot = &bot::Autoplay::SwitchOn(engine, std::move(plan));
        engine.OpenScene(scenes::kStartScene);
    }
    /// Runs until the bot's plan is done (it asks to quit) or `seconds` of frames passed.
    void Play(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int frame = 0; frame < frames && !engine.GetDevice().QuitRequested(); ++frame) {
            engine.StepFrame(1.0 / 60.0);
        }
    }

    engine::LogCapture log;
    engine::Engine engine;
    bot::Autoplay* bot = nullptr;
};

TEST(Bot, WinsTheFirstThreeLevelsInARow) {
    BotGame game({{1, 0}, {1, 1}, {1, 2}});
    game.Play(600.0);
    EXPECT_EQ(game.bot->Outcomes(), (Texts{"level 0 won", "level 1 won", "level 2 won"}));
    EXPECT_TRUE(game.bot->PlanDone());
    EXPECT_TRUE(game.engine.GetDevice().QuitRequested());
    EXPECT_GT(game.bot->Counts().driftSteps, 0);
    // Each win but the last went on through the result panel's next button.
    EXPECT_EQ(game.engine.Prefs().ReadInt("LEVEL_NUMBER"), 2);
}

TEST(Bot, FillsTheDriftMeterInFreeMode) {
    BotGame game({{0, 0}});
    game.Play(300.0);
    EXPECT_EQ(game.bot->Outcomes(), Texts{"free won"});
    // The meter's target of 10 at 0.1 a step.
    EXPECT_GE(game.bot->Counts().driftSteps, 100);
}

TEST(Bot, PlaysPoliceModeToAnOutcomeAndReportsIt) {
    BotGame game({{2, 0}});
    game.Play(600.0);
    ASSERT_FALSE(game.bot->Outcomes().empty());
    const std::string& last = game.bot->Outcomes().back();
    EXPECT_TRUE(last == "police won" || last == "police lost" || last == "police unfinished")
        << last;
    EXPECT_TRUE(game.bot->PlanDone());
    const std::string summary = game.bot->SummaryLine();
    EXPECT_EQ(summary.rfind("autoplay: won ", 0), 0u) << summary;
    EXPECT_NE(summary.find("drift steps"), std::string::npos);
    EXPECT_NE(summary.find("crashes"), std::string::npos);
}

TEST(Bot, SameSeedPlaysTheSameRun) {
    auto play = [] {
        BotGame game({{0, 0}});
        game.Play(40.0);
        const bot::Tally& tally = game.bot->Counts();
        const auto* car = game.engine.FindFirst<vehicle::DriftDetector>();
        const engine::Vec3 at = car != nullptr ? car->GetTransform().Position() : engine::Vec3{};
        return std::vector<double>{static_cast<double>(tally.driftSteps),
                                   static_cast<double>(tally.crashes), at.x, at.z};
    };
    EXPECT_EQ(play(), play());
}

// The bot chooses before the frame's physics, as a player's keys are read: the car's fixed
// step of the same frame drives with what the bot has just written.
TEST(Bot, WhatTheBotChoosesDrivesTheSameFramesPhysicsStep) {
    BotGame game({{0, 0}});
    input::InputActions& actions = input::InputActions::Of(game.engine);
    const input::DrivingActions& bot = actions.From(input::Source::Bot);
    const vehicle::CarController* car = nullptr;
    for (int frame = 0; frame < 60 * 30 && (car == nullptr || bot.throttle == 0.0f); ++frame) {
        game.engine.StepFrame(1.0 / 60.0);
        const auto* drift = game.engine.FindFirst<vehicle::DriftDetector>();
        car = drift != nullptr ? drift->Object().GetBehaviour<vehicle::CarController>() : nullptr;
    }
    ASSERT_NE(car, nullptr) << "the bot never took the wheel";
    int steerChanges = 0;
    float lastSteer = bot.steer;
    for (int frame = 0; frame < 150; ++frame) {
        game.engine.StepFrame(engine::Engine::kFixedStep);  // one fixed step a frame
        SCOPED_TRACE(frame);
        EXPECT_EQ(car->steerInput, bot.steer);
        EXPECT_EQ(car->throttleInput, bot.throttle);
        EXPECT_EQ(car->brakeInput, bot.brake);
        EXPECT_EQ(car->handbrakeInput, bot.handbrake);
        steerChanges += bot.steer != lastSteer ? 1 : 0;
        lastSteer = bot.steer;
    }
    EXPECT_GT(steerChanges, 20) << "the bot steers as it goes, so a frame late would show";
}

TEST(Bot, PlanOfOneModePlaysOnlyThatMode) {
    for (const bot::Run& run : bot::Autoplay::PlanOfMode(2)) {
        EXPECT_EQ(run.mode, 2);
    }
    const std::vector<bot::Run> levels = bot::Autoplay::PlanOfMode(1);
    ASSERT_GE(levels.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(levels[i].mode, 1);
        EXPECT_EQ(levels[i].level, static_cast<std::int32_t>(i % 10));
    }
}

// Police runs end with the car caught again and again: each run still has one outcome.
TEST(Bot, EveryPoliceRunEndsWithOneOutcome) {
    std::vector<bot::Run> plan = bot::Autoplay::PlanOfMode(2);
    plan.resize(2);
    BotGame game(plan);
    game.Play(300.0);
    const bot::Tally& tally = game.bot->Counts();
    EXPECT_GE(tally.runs, 2);
    EXPECT_EQ(tally.won + tally.lost + tally.unfinished, tally.runs);
    EXPECT_EQ(tally.announced, tally.won + tally.lost);
    EXPECT_GT(tally.lost, 0);
}

}  // namespace

/*
 * Plays the gameplay scene from opening to outcome and checks what the player would see and what
 * is stored and reported. A test writes mode, level and car into the preferences, opens the scene,
 * closes the objective where there is one, and then injects collisions, triggers and button
 * presses in place of a player. Outcomes pass through EventRelay and show up as panels, analytics
 * events and stored progress. The manager, the drift controller and the relay are reached through
 * statics, so the scene must be open before a test uses them.
 */
#include "scenes/GamePlayScene.h"

#include "gameplay/DriftController.h"
#include "gameplay/EventRelay.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PoliceCar.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/InputActions.h"
#include "platform/second_network/SecondNetwork.h"
#include "platform/traffic/LaneFollower.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Pursuit.h"
#include "platform/world/LaneNetwork.h"
#include "profile/UserData.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"
#include "support/RegisteredGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

/// The game's scenes in a fresh engine.
struct GameScenes : testsupport::RegisteredGame {
    /// Stores the choices as the menus do and opens the gameplay scene for its first frame.
    void OpenGamePlay(int mode, int level, int car) {
        // Stored before the scene opens, since they decide what it sets up. MD is 0 for free mode,
        // 1 for levels and 2 for police; the level counts from zero, so 3 opens Level_4.
        engine.Prefs().WriteInt("MD", mode);
        engine.Prefs().WriteInt("LEVEL_NUMBER", level);
        engine.Prefs().WriteInt("CAR_NAME", car);
        engine.OpenScene("GamePlay");
        engine.StepFrame(0.02);
    }
    // Names in scene order, judged by the child's own switch, so the state of the parent does not
    // matter.
    std::vector<std::string> ActiveChildren(const std::string& path) const {
        std::vector<std::string> names;
        const SceneObject& parent = At(path);
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            if (parent.Child(i).OwnActive()) {
                names.push_back(parent.Child(i).Name());
            }
        }
        return names;
    }
    /// Closes the objective panel as a player does and waits for the count-in.
    void StartDriving() {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(engine::Press(engine, "Canvas/Objective_Panel/Skip_button"));
        Advance(4.1);
    }
    /// Crashes of the car into `other`, far enough apart to be contacts of their own.
    void Crash(SceneObject& car, SceneObject& other, int times) {
        for (int i = 0; i < times; ++i) {
            engine::Physics::Of(engine).InjectCollision(car, other);
            // A gap of 1.5 seconds ends one contact, whereas hits 0.3 seconds apart run together
            // and count as a single crash.
            Advance(1.5);
        }
    }
    void DriftSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            DriftController::Instance()->StartDrifting();
        }
    }
    /// Through every gate to the finish line: the car crosses it.
    void CrossFinish(SceneObject& car, const std::string& level) {
        // The finish stays switched off until the gates have been passed, so they come first and
        // in order. `level` is the object's name, such as "Level_1".
        SceneObject& gates = At("Levels/" + level + "/Checkpoints");
        for (std::size_t i = 0; i < gates.ChildCount(); ++i) {
            engine::Physics::Of(engine).InjectTrigger(gates.Child(i), car);
        }
        engine::Physics::Of(engine).InjectTrigger(At("Levels/" + level + "/Finish"), car);
        Advance(0.1);
    }
    // `car` is an index into the catalogue and must lie within it; the scene object carries the
    // catalogue's name.
    SceneObject& Car(int car) const {
        return At("Vehicles/" + std::string(scenes::Cars()[static_cast<std::size_t>(car)].name));
    }
};

TEST(Scenes, GamePlayListsEveryCatalogueCarAndLevelWithItsFinishZone) {
    GameScenes game;
    game.OpenGamePlay(1, 0, 0);
    const GamePlayManager& manager = *GamePlayManager::instance;
    ASSERT_GE(scenes::Levels().size(), 10u);
    // Both lists follow the catalogue's order, so an index means the same in either. Equal sizes
    // are asserted first because the loops index the manager's lists by the catalogue's size.
    ASSERT_EQ(manager.Levels.size(), scenes::Levels().size());
    ASSERT_EQ(manager.Vahicles.size(), scenes::Cars().size());
    for (std::size_t i = 0; i < scenes::Cars().size(); ++i) {
        EXPECT_EQ(manager.Vahicles[i]->Name(), scenes::Cars()[i].name);
        EXPECT_TRUE(manager.Vahicles[i]->HasTag("Player"));
    }
    for (std::size_t i = 0; i < scenes::Levels().size(); ++i) {
        SCOPED_TRACE(scenes::Levels()[i].name);
        const SceneObject* finish = manager.Levels[i]->Object().FindChild("Finish");
        ASSERT_NE(finish, nullptr);
        EXPECT_TRUE(finish->HasTag("Finished"));
        const auto* zone = finish->GetBehaviour<engine::BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->IsTrigger());
        // Every guide arrow points along the track, towards the gate it comes before.
        const SceneObject& level = manager.Levels[i]->Object();
        const SceneObject& gates = *level.FindChild("Checkpoints");
        for (std::size_t k = 0; k < gates.ChildCount(); ++k) {
            // Arrows are numbered from 1 and gates from 0, so GuideArrow_1 belongs to gate 0.
            const SceneObject* arrow = level.FindChild("GuideArrow_" + std::to_string(k + 1));
            ASSERT_NE(arrow, nullptr);
            const engine::Vec3 to =
                gates.Child(k).GetTransform().Position() - arrow->GetTransform().Position();
            const engine::Vec3 facing = arrow->GetTransform().Forward();
            // The dot product over the ground, divided by the distance, is the cosine of the angle
            // between the arrow and the direction to its gate. A bound of 0.7 allows about 45
            // degrees to either side.
            EXPECT_GT((to.x * facing.x + to.z * facing.z) / to.Length(), 0.7f);
        }
        // The finish stands on the start line and waits for the checkpoints.
        EXPECT_FALSE(finish->OwnActive());
        const engine::Vec3 at = finish->GetTransform().Position();
        const engine::Vec3 start = scenes::Levels()[i].origin;
        EXPECT_NEAR(at.x, start.x + scenes::Levels()[i].centreline[0].x, 1e-3f);
        // The centreline is flat: its y is the world's z, measured from the level's origin.
        EXPECT_NEAR(at.z, start.z + scenes::Levels()[i].centreline[0].y, 1e-3f);
    }
    ASSERT_EQ(manager.AI_Cars.size(), 3u);
    for (const auto& police : manager.AI_Cars) {
        EXPECT_NE(police->GetBehaviour<PoliceCar>(), nullptr);
    }
}

TEST(Scenes, GamePlayOpensTheStoredModeLevelAndCarAtTheirSpawnPoint) {
    struct Case {
        int mode, level, car;
        std::vector<std::string> environments;  // active ones, in scene order
        std::vector<std::string> levels;
        std::string spawn;
    };
    // Stored 12 opens Level_3, which fits wrapping round ten levels: 2 is left, the third level
    // counted from zero. Modes 0 and 2 open no level, whatever number is stored.
    const Case cases[] = {
        {0, 4, 2, {"Environment_FreeMode"}, {}, "Environment_FreeMode/SpawnPoint"},
        {1, 3, 1, {}, {"Level_4"}, "Levels/Level_4/SpawnPoint"},
        {1, 12, 4, {}, {"Level_3"}, "Levels/Level_3/SpawnPoint"},
        {2, 0, 4, {"Environment_PoliceMode"}, {}, "Environment_PoliceMode/SpawnPoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", level " + std::to_string(c.level));
        GameScenes game;
        game.OpenGamePlay(c.mode, c.level, c.car);

        std::vector<std::string> environments;
        for (const char* name : {"Environment_FreeMode", "Environment_PoliceMode"}) {
            if (game.At(name).OwnActive()) {
                environments.emplace_back(name);
            }
        }
        EXPECT_EQ(environments, c.environments);
        EXPECT_EQ(game.ActiveChildren("Levels"), c.levels);
        EXPECT_EQ(game.ActiveChildren("Vehicles"),
                  (std::vector<std::string>{std::string(scenes::Cars()[c.car].name)}));
        const SceneObject& car = game.Car(c.car);
        const engine::Vec3 at = car.GetTransform().Position();
        const engine::Vec3 spawn = game.At(c.spawn).GetTransform().Position();
        // The car has already lived through a frame, so its place is compared loosely, and its
        // height not at all.
        EXPECT_NEAR(at.x, spawn.x, 0.05f);
        EXPECT_NEAR(at.z, spawn.z, 0.05f);
        const engine::Vec3 facing = car.GetTransform().Forward();
        const engine::Vec3 spawnFacing = game.At(c.spawn).GetTransform().Forward();
        EXPECT_NEAR(facing.x, spawnFacing.x, 1e-3f);
        EXPECT_NEAR(facing.z, spawnFacing.z, 1e-3f);
        EXPECT_TRUE(game.ActiveChildren("PoliceCars").empty());

        // The camera and the traffic take the car up.
        EXPECT_EQ(game.At("MainCamera").GetBehaviour<vehicle::FollowCamera>()->target.Get(), &car);
        EXPECT_EQ(game.At("Traffic").GetBehaviour<traffic::TrafficSpawner>()->player.Get(), &car);
        EXPECT_EQ(game.At("Canvas/Objective_Panel").OwnActive(), c.mode != 0);
    }
}

TEST(Scenes, PoliceModeReleasesItsThreeCarsAfterTheObjectiveCloses) {
    GameScenes game;
    game.OpenGamePlay(2, 0, 0);
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/Objective_Panel/Skip_button"));
    // The first car is out by the end of the count-in; the other two follow within the next four
    // seconds.
    game.Advance(4.1);
    EXPECT_EQ(game.ActiveChildren("PoliceCars"), (std::vector<std::string>{"Police_1"}));
    game.Advance(4.0);
    EXPECT_EQ(game.ActiveChildren("PoliceCars"),
              (std::vector<std::string>{"Police_1", "Police_2", "Police_3"}));
    EXPECT_FALSE(game.At("Canvas/pnlLevelFail/btnSkip").OwnActive());
}

// A whole run of level 1 as a player plays it: close the objective, wait for the count-in,
// drive through the finish and go on to the next level.
TEST(Scenes, LevelModeRunFromObjectiveToNextLevel) {
    GameScenes game;
    game.OpenGamePlay(1, 0, 0);
    game.Advance(8.1);
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/Objective_Panel/Cancel_Objective"));
    EXPECT_EQ(game.engine.TimeScale(), 1.0f);
    EXPECT_TRUE(game.At("Canvas/Counting").OwnActive());
    game.Advance(4.1);
    EXPECT_FALSE(game.At("Canvas/Counting").OwnActive());
    EXPECT_EQ(game.At("Canvas/GameControls").GetTransform().LocalScale(), engine::Vec3::One());

    ASSERT_TRUE(engine::Press(game.engine, "Canvas/GameControls/btnPause"));
    EXPECT_EQ(game.engine.TimeScale(), 0.0f);
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/pnlLevelPause/btnResume"));
    EXPECT_EQ(game.engine.TimeScale(), 1.0f);

    engine::LogCapture log;
    SceneObject& car = game.Car(0);
    // Round the lap: every gate in order arms the finish on the line ahead of the grid.
    SceneObject& gates = game.At("Levels/Level_1/Checkpoints");
    for (std::size_t i = 0; i < gates.ChildCount(); ++i) {
        // Only the gates are injected here, not the finish as in CrossFinish, because the car is
        // to drive over the line by itself.
        engine::Physics::Of(game.engine).InjectTrigger(gates.Child(i), car);
    }
    EXPECT_TRUE(game.At("Levels/Level_1/Finish").OwnActive());
    input::InputActions::Of(game.engine).From(input::Source::Bot).throttle = 1.0f;
    // Stops as soon as the panel shows, and gives up after 1000 frames, 20 seconds; the ASSERT
    // after it tells the two apart.
    for (int frame = 0; frame < 1000 && !game.At("Canvas/pnlLevelComplete").OwnActive(); ++frame) {
        game.engine.StepFrame(0.02);
    }
    ASSERT_TRUE(game.At("Canvas/pnlLevelComplete").OwnActive());
    // The car itself crossed the finish line.
    EXPECT_TRUE(log.Contains("State ==> LevelComplete caller ==> " + car.Name()));
    EXPECT_FALSE(game.At("Canvas/GameControls").OwnActive());
    EXPECT_EQ(UserData::GetUserData().GetCompletedLevel(), 1);

    ASSERT_TRUE(engine::Press(game.engine, "Canvas/pnlLevelComplete/btnNext"));
    game.Advance(0.3);
    EXPECT_EQ(game.engine.ActiveSceneName(), "FakeLoading");
    // The loading scene's destination is stored under that scene's own name. The level has gone
    // from 0 to 1, so Level_2 comes next.
    EXPECT_EQ(game.engine.Prefs().ReadText("FakeLoading"), "GamePlay");
    EXPECT_EQ(game.engine.Prefs().ReadInt("LEVEL_NUMBER"), 1);
}

// Each load of the gameplay scene replaces the last one's overlay: one outcome reaches one
// overlay, which reports it once.
TEST(Scenes, ReloadingGamePlayLeavesExactlyOneOutcomeSubscriber) {
    GameScenes game;
    for (int load = 1; load <= 3; ++load) {
        SCOPED_TRACE(load);
        game.OpenGamePlay(0, 0, 0);
        // The relay is static and outlives a scene. If overlays stayed subscribed, the count would
        // be 3 on the third load, and one failure would be reported three times.
        EXPECT_EQ(EventRelay::OnEventAction.ListenerCount(), 1u);
        analytics_service::EventCapture events;
        EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *GamePlayManager::instance);
        const std::vector<std::string> names = events.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "_Level_Failed."), 1);
    }
}

int CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The police keep ramming a car they caught, and drifting goes on under the failed panel:
// the run stays lost, once.
TEST(Scenes, PoliceModeCaughtRunStaysLostWhateverFollows) {
    GameScenes game;
    game.engine.Prefs().WriteInt("CL", 1);
    game.OpenGamePlay(2, 1, 0);
    game.StartDriving();
    // Both captures start once the run is under way, so the counts further down cover what the
    // crashes and the drifting bring about and nothing from opening.
    engine::LogCapture log;
    analytics_service::EventCapture events;
    SceneObject& car = game.Car(0);
    game.Crash(car, game.At("PoliceCars/Police_1"), 8);
    ASSERT_TRUE(game.At("Canvas/pnlLevelFail").OwnActive());
    EXPECT_EQ(game.At("Canvas/pnlLevelFail/Reason").GetBehaviour<engine::Text>()->Content(),
              "Caught by the police.");
    // In this mode a win would be reported by the drift meter, so these steps try to win a run
    // that is already lost.
    game.DriftSteps(150);
    game.Crash(car, game.At("PoliceCars/Police_1"), 3);

    EXPECT_TRUE(game.At("Canvas/pnlLevelFail").OwnActive());
    EXPECT_FALSE(game.At("Canvas/pnlLevelComplete").OwnActive());
    EXPECT_EQ(game.engine.Prefs().ReadInt("CL"), 1);
    const std::vector<std::string> names = events.Names();
    for (const char* name :
         {"_Level_Failed.", "LevelFail__Level_Level_4", "LevelFail__Level_Level_1"}) {
        EXPECT_EQ(CountOf(names, name), 1) << name;
    }
    // The number at the end follows the stored level: 1 here, 0 in the runs that open level 0.
    EXPECT_EQ(CountOf(names, "_Level_Completed.1"), 0);
    EXPECT_EQ(log.Count("State ==> LeveFailed caller ==> DriftMeter"), 1);
    EXPECT_EQ(log.Count("State ==> LevelComplete caller ==> DriftMeter"), 0);
}

TEST(Scenes, LevelModeRunHasOneOutcome) {
    {
        // The block ends this game and its capture before the second game opens, so the shared
        // statics serve one game at a time.
        SCOPED_TRACE("crashed out, then through the finish");
        GameScenes game;
        game.OpenGamePlay(1, 0, 0);
        game.StartDriving();
        analytics_service::EventCapture events;
        SceneObject& car = game.Car(0);
        // Six separate crashes are enough to lose the run; four are not, as the test of leaving
        // for the main menu shows.
        game.Crash(car, game.At("Levels/Level_1/Track/BarrierLeft"), 6);
        ASSERT_TRUE(game.At("Canvas/pnlLevelFail").OwnActive());
        EXPECT_EQ(game.At("Canvas/pnlLevelFail/Reason").GetBehaviour<engine::Text>()->Content(),
                  "Crashed out: the damage bar is full.");
        game.CrossFinish(car, "Level_1");
        EXPECT_FALSE(game.At("Canvas/pnlLevelComplete").OwnActive());
        EXPECT_FALSE(game.engine.Prefs().Holds("CL"));
        EXPECT_EQ(CountOf(events.Names(), "_Level_Failed."), 1);
        EXPECT_EQ(CountOf(events.Names(), "_Level_Completed.0"), 0);
    }
    SCOPED_TRACE("won, then crashed out");
    GameScenes game;
    game.OpenGamePlay(1, 0, 0);
    game.StartDriving();
    analytics_service::EventCapture events;
    SceneObject& car = game.Car(0);
    game.CrossFinish(car, "Level_1");
    ASSERT_TRUE(game.At("Canvas/pnlLevelComplete").OwnActive());
    game.Crash(car, game.At("Levels/Level_1/Track/BarrierLeft"), 6);
    game.CrossFinish(car, "Level_1");
    EXPECT_FALSE(game.At("Canvas/pnlLevelFail").OwnActive());
    EXPECT_EQ(game.engine.Prefs().ReadInt("CL"), 1);
    EXPECT_EQ(CountOf(events.Names(), "_Level_Completed.0"), 1);
    EXPECT_EQ(CountOf(events.Names(), "_Level_Failed."), 0);

    // A restart is a new run, with an outcome of its own.
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/pnlLevelComplete/btnRestart"));
    game.Advance(0.3);
    ASSERT_EQ(game.engine.ActiveSceneName(), "FakeLoading");
    // Opened directly rather than waiting for the loading scene; mode, level and car are still
    // stored from the first opening.
    game.engine.OpenScene("GamePlay");
    game.engine.StepFrame(0.02);
    game.StartDriving();
    // The car is looked up again because `car` refers to an object of the scene that has been
    // replaced.
    game.Crash(game.Car(0), game.At("Levels/Level_1/Track/BarrierLeft"), 6);
    EXPECT_TRUE(game.At("Canvas/pnlLevelFail").OwnActive());
    EXPECT_EQ(CountOf(events.Names(), "_Level_Failed."), 1);
}

// The world runs on for a moment after the player leaves a run: a crash then decides nothing.
TEST(Scenes, RunLeftForTheMainMenuGetsNoOutcome) {
    GameScenes game;
    game.OpenGamePlay(1, 0, 0);
    game.StartDriving();
    analytics_service::EventCapture events;
    SceneObject& car = game.Car(0);
    SceneObject& barrier = game.At("Levels/Level_1/Track/BarrierLeft");
    // Four crashes leave the run undecided but damaged, so one more hit is a fair attempt at
    // losing it.
    game.Crash(car, barrier, 4);
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/GameControls/btnPause"));
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/pnlLevelPause/btnHome"));
    // Falls in the short time between the press and the change of scene: 0.1 seconds later the
    // gameplay objects are still there, and after 0.3 seconds in all the loading scene is active.
    engine::Physics::Of(game.engine).InjectCollision(car, barrier);
    game.Advance(0.1);
    EXPECT_FALSE(game.At("Canvas/pnlLevelFail").OwnActive());
    EXPECT_EQ(CountOf(events.Names(), "_Level_Failed."), 0);
    game.Advance(0.2);
    EXPECT_EQ(game.engine.ActiveSceneName(), "FakeLoading");
}

// Scraping along a barrier bounces the car off it and back many times a second: one crash.
TEST(Scenes, ScrapingAlongABarrierIsOneCrashPerContact) {
    GameScenes game;
    game.OpenGamePlay(1, 0, 0);
    game.StartDriving();
    SceneObject& car = game.Car(0);
    SceneObject& barrier = game.At("Levels/Level_1/Track/BarrierLeft");
    const engine::Image& damage =
        *game.At("Canvas/DriftMeter/damageFiller").GetBehaviour<engine::Image>();
    for (int touch = 0; touch < 20; ++touch) {
        engine::Physics::Of(game.engine).InjectCollision(car, barrier);
        // The contact is prolonged by a touch, not timed from the first one: the 20 touches last 6
        // seconds, far more than the 1.5 that part two crashes.
        game.Advance(0.3);
    }
    // With the 0.3 seconds of the last round this makes 1.5 without a touch, enough for the next
    // hit to be a crash of its own: 0.3 + 0.3 = 0.6.
    game.Advance(1.2);
    EXPECT_NEAR(damage.FillAmount(), 0.3f, 1e-4f);
    // Away from it for a while, a new hit is a new crash.
    engine::Physics::Of(game.engine).InjectCollision(car, barrier);
    game.Advance(0.5);
    EXPECT_NEAR(damage.FillAmount(), 0.6f, 1e-4f);
}

TEST(Scenes, FreeModeBringsTrafficOntoTheLanesOfItsStreets) {
    GameScenes game;
    game.OpenGamePlay(0, 0, 0);
    game.Advance(5.0);
    const auto& spawner = *game.At("Traffic").GetBehaviour<traffic::TrafficSpawner>();
    ASSERT_GT(spawner.ActiveCount(), 0);
    // Every car in play drives on the tarmac of a street: the streets run along x and z
    // at -120, -40, 40 and 120, 16 wide.
    const SceneObject& pool = game.At("Traffic");
    int driving = 0;
    for (std::size_t i = 0; i < pool.ChildCount(); ++i) {
        const SceneObject& car = pool.Child(i);
        // Cars that are not in play are switched off, and a child without a LaneFollower is no
        // traffic car; neither counts.
        if (!car.OwnActive() || car.GetBehaviour<traffic::LaneFollower>() == nullptr) {
            continue;
        }
        ++driving;
        const engine::Vec3 at = car.GetTransform().Position();
        float off = 1e9f;
        for (const float line : {-120.0f, -40.0f, 40.0f, 120.0f}) {
            // A street along z has a fixed x and one along x a fixed z, so the smallest difference
            // on either axis is the distance from the nearest middle line. A car at (37, 90) is 3
            // from the street at x = 40; the bound of 8 is half the width.
            off = std::min({off, std::abs(at.x - line), std::abs(at.z - line)});
        }
        EXPECT_LT(off, 8.0f) << car.Name() << " at " << at.x << ", " << at.z;
    }
    // The cars found here must match the spawner's own count, so the loop cannot pass by skipping
    // cars.
    EXPECT_EQ(driving, spawner.ActiveCount());
}

TEST(Scenes, PoliceWaitInTheirDepotAndChaseOnceReleased) {
    GameScenes game;
    game.OpenGamePlay(2, 0, 0);
    SceneObject& first = game.At("PoliceCars/Police_1");
    const engine::Vec3 parked = first.GetTransform().Position();
    const engine::Vec3 spawn =
        game.At("Environment_PoliceMode/SpawnPoint").GetTransform().Position();
    // Behind the player's start, off the street.
    EXPECT_LT(parked.x, spawn.x);
    EXPECT_GT(parked.z, spawn.z + 15.0f);
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/Objective_Panel/Skip_button"));
    game.Advance(4.1);
    ASSERT_TRUE(first.OwnActive());
    EXPECT_EQ(first.GetBehaviour<vehicle::Pursuit>()->target.Get(), &game.Car(0));
    game.Advance(3.0);
    // Out of the depot, after the player.
    EXPECT_LE(first.GetTransform().Position().z, parked.z);
    // The player's start lies at a larger x and a smaller z than the depot, so a chase has to move
    // that way; 10 units in 3 seconds rules out a car that merely settles.
    EXPECT_GT(first.GetTransform().Position().x, parked.x + 10.0f);
}

// The game going to the background during play (the window loses focus, the page is hidden)
// pauses the run, and it stays paused on return; the app-open ad waits for the menus.
TEST(Scenes, GoingToTheBackgroundInPlayPausesTheRunAndTheAppOpenAdWaitsForTheMenus) {
    GameScenes game;
    auto& network = game.engine.Module<adnetwork::AdNetwork>();
    // Delivery is set for both networks before the start scene opens, so the inline setting
    // already holds for whatever the start-up asks of them.
    network.SetDelivery(adnetwork::DeliveryThread::Inline);
    game.engine.Module<second_network::SecondNetwork>().SetDelivery(
        adnetwork::DeliveryThread::Inline);
    game.engine.OpenScene(scenes::kStartScene);
    game.Advance(6.0);
    ASSERT_EQ(game.engine.ActiveSceneName(), "MainMenu");
    game.OpenGamePlay(0, 0, 0);
    game.Advance(5.0);
    // No ad may be showing yet, or the later checks would say nothing about the return from the
    // background.
    ASSERT_FALSE(network.OnScreen().fullScreen.has_value());

    game.engine.PauseApplication(true);
    game.Advance(0.1);
    game.engine.PauseApplication(false);
    game.Advance(1.0);
    EXPECT_TRUE(game.At("Canvas/pnlLevelPause").OwnActive());
    EXPECT_EQ(game.engine.TimeScale(), 0.0f);
    EXPECT_FALSE(network.OnScreen().fullScreen.has_value());

    // Back on the main menu the return from the background shows it.
    ASSERT_TRUE(engine::Press(game.engine, "Canvas/pnlLevelPause/btnHome"));
    game.Advance(15.0);
    ASSERT_EQ(game.engine.ActiveSceneName(), "MainMenu");
    ASSERT_FALSE(network.OnScreen().fullScreen.has_value());
    game.engine.PauseApplication(true);
    game.engine.PauseApplication(false);
    game.Advance(0.5);
    // Has to be an ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(network.OnScreen().fullScreen.has_value());
    EXPECT_EQ(network.OnScreen().fullScreen->kind, adnetwork::AdKind::AppOpen);
}

}  // namespace

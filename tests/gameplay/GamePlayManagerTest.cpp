/*
 * Drives GamePlayManager through a small scene: Start stores mode, level and car in the profile
 * and runs the first frame, in which the manager switches on what the mode needs, and Advance then
 * moves the clock. Mode 0 goes straight into play, while modes 1 and 2 open an objective panel at
 * time scale 0 until it is closed or skipped. The tests read the result from object switches, the
 * time scale, stored preferences and the calls kept by a RecordingFacade. Later tests follow the
 * police cars' delays and the advertisement countdown, which run on game time.
 */
#include "gameplay/GamePlayManager.h"

#include "ads/RecordingFacade.h"
#include "gameplay/Level.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiWidgets.h"
#include "profile/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;
using Strings = std::vector<std::string>;

constexpr char kLevelObjective[] =
    "Prevent yourself from Car accidents and Complete you Lap while drifting";
constexpr char kPoliceObjective[] =
    "Prevent yourself to be caught by Police and avoid Car accidents and Drift";

/// A gameplay scene in miniature: both environments with their spawn points, three levels,
/// three cars, three police cars, the result buttons (one next, two skip), the objective
/// panel with its two buttons, the count-in and the countdown badge. Everything the
/// manager switches on starts inactive.
struct ManagerScene {
    // Builds and wires the objects but runs no frame, so a test can still change the manager's
    // fields before Start. Without a facade the facade pointer stays null and Interstitials must
    // not be called.
    explicit ManagerScene(bool withFacade = true) {
        if (withFacade) {
            facade = &engine.CreateObject("Ads").AddBehaviour<RecordingFacade>();
        }
        freeRoam.SetSwitchedOn(false);
        police.SetSwitchedOn(false);
        freeSpawn.GetTransform().Position({10, 0, 20});
        freeSpawn.GetTransform().Euler({0, 90, 0});
        policeSpawn.GetTransform().Position({0, 0, 3000});
        for (int i = 0; i < 3; ++i) {
            SceneObject& levelObject =
                engine.CreateObject("Level_" + std::to_string(i + 1), &levelRoot);
            levelObject.SetSwitchedOn(false);
            auto& level = levelObject.AddBehaviour<Level>();
            SceneObject& spawn = engine.CreateObject("SpawnPoint", &levelObject);
            spawn.GetTransform().Position({600.0f * static_cast<float>(i), 0, -3000});
            spawn.GetTransform().Euler({0, 45.0f * static_cast<float>(i), 0});
            level.playerPosition = spawn;
            manager.Levels.emplace_back(level);

            SceneObject& car = engine.CreateObject("Car_" + std::to_string(i), &carRoot);
            car.SetSwitchedOn(false);
            manager.Vahicles.emplace_back(car);

            SceneObject& pursuer = engine.CreateObject("Police_" + std::to_string(i + 1));
            pursuer.SetSwitchedOn(false);
            manager.AI_Cars.emplace_back(pursuer);
        }
        manager.playerPositionFreeMode = freeSpawn;
        manager.playerPositionPoliceMode = policeSpawn;
        manager.level_Object_FreeMode = freeRoam;
        manager.levelObject_PoliceMode = police;
        // Unlike the objects above, these buttons are left switched on, so modes 0 and 2 have
        // something to switch off and level mode can be seen to leave them alone.
        manager.btnNext = {Panelled("btnNext")};
        manager.btnSkip = {Panelled("btnSkip"), Panelled("btnSkipPause")};

        SceneObject& canvas = engine.CreateObject("Canvas");
        SceneObject& panel = engine.CreateObject("Objective_Panel", &canvas);
        panel.SetSwitchedOn(false);
        manager.Objective_Panel = panel;
        manager.Objective_Text =
            engine.CreateObject("Objective_Text", &panel).AddBehaviour<engine::Text>();
        manager.Skip_button = ButtonOn(panel, "Skip_button", &GamePlayManager::SkipObjectiveVideo);
        manager.Cancel_Objective =
            ButtonOn(panel, "Cancel_Objective", &GamePlayManager::cancelClicked);
        manager.Cancel_Objective->SetSwitchedOn(false);
        SceneObject& counting = engine.CreateObject("Counting", &canvas);
        counting.SetSwitchedOn(false);
        manager.Counting = counting;
        // The badge is the object that is shown and hidden; the text is its child, which is why
        // BadgeShown asks the text's parent.
        SceneObject& badge = engine.CreateObject("AdBadge", &canvas);
        badge.SetSwitchedOn(false);
        manager.CountDownText =
            engine.CreateObject("CountDownText", &badge).AddBehaviour<engine::Text>();
    }

    /// Stores the choices and runs the scene's first frame, in which the manager starts.
    void Start(int mode, int level = 0, int car = 0) {
        // The profile must hold the choices before the frame runs, since the manager reads them as
        // it starts. A step of 0.0 starts it without using up any countdown or delay.
        UserData& profile = UserData::GetUserData();
        profile.ModeNumber(mode);
        profile.SelectedLevel(level);
        profile.SelectCar(car);
        engine.StepFrame(0.0);
    }
    /// Steps the clock in frames of `frame` real seconds.
    void Advance(double seconds, double frame = 0.1) {
        // Rounding keeps the frame count right when the division is inexact: 7.9 / 0.1 becomes 79
        // frames even if the quotient falls just short of 79.
        for (long i = std::lround(seconds / frame); i > 0; --i) {
            engine.StepFrame(frame);
        }
    }
    // Returns the indexes of the objects whose own switch is on, in list order. A switched-off
    // parent makes no difference.
    std::vector<int> Active(const std::vector<engine::Handle<SceneObject>>& objects) const {
        std::vector<int> active;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->OwnActive()) {
                active.push_back(static_cast<int>(i));
            }
        }
        return active;
    }
    std::vector<int> ActiveLevels() const {
        std::vector<int> active;
        for (std::size_t i = 0; i < manager.Levels.size(); ++i) {
            if (manager.Levels[i]->Object().OwnActive()) {
                active.push_back(static_cast<int>(i));
            }
        }
        return active;
    }
    int Interstitials() const { return facade->Count("ShowInterstitialAd"); }
    bool BadgeShown() const { return manager.CountDownText->Object().Parent()->OwnActive(); }

    // Must come before the references below, whose initialisers create their objects in it; being
    // declared first it is also destroyed last.
    engine::Engine engine;
    RecordingFacade* facade = nullptr;
    analytics_service::EventCapture events;
    GamePlayManager& manager =
        engine.CreateObject("GamePlayManager").AddBehaviour<GamePlayManager>();
    SceneObject& freeRoam = engine.CreateObject("Environment_FreeMode");
    SceneObject& freeSpawn = engine.CreateObject("SpawnPoint", &freeRoam);
    SceneObject& police = engine.CreateObject("Environment_PoliceMode");
    SceneObject& policeSpawn = engine.CreateObject("SpawnPoint", &police);
    SceneObject& levelRoot = engine.CreateObject("Levels");
    SceneObject& carRoot = engine.CreateObject("Vehicles");
    SceneObject& resultButtons = engine.CreateObject("ResultButtons");

  private:
    SceneObject& Panelled(const char* name) { return engine.CreateObject(name, &resultButtons); }
    // Adds a named button under the panel and routes its click to a manager method. The handler
    // captures this, so the scene has to stay where it was built.
    SceneObject& ButtonOn(SceneObject& panel, const char* name, void (GamePlayManager::*op)()) {
        SceneObject& object = engine.CreateObject(name, &panel);
        object.AddBehaviour<engine::Button>().clicked.AddPersistent(
            [this, op] { (manager.*op)(); });
        return object;
    }
};

// Compares x and z to a thousandth and yaw to a hundredth of a degree. Height is not compared.
void ExpectAtPose(const SceneObject& car, const SceneObject& spawn) {
    const Vec3 at = car.GetTransform().Position();
    const Vec3 expected = spawn.GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    EXPECT_NEAR(car.GetTransform().Euler().y, spawn.GetTransform().Euler().y, 1e-2f);
}

TEST(Gameplay, EachModeSwitchesOnItsEnvironmentCarPanelAndButtons) {
    struct Case {
        int mode;
        bool freeRoam, police;
        std::vector<int> levels;
        const char* objective;  // nullptr: no objective panel
        Strings events;
    };
    // All three cases select level 2 and car 1. Car 1 is used in each mode, but the level only
    // matters in mode 1. The event lists count duplicates, so a name sent once instead of twice
    // fails.
    const Case cases[] = {
        {0, true, false, {}, nullptr, {"Free Mode _SkipBtn", "Free Mode _SkipBtn"}},
        {1, false, false, {2}, kLevelObjective, {}},
        {2, false, true, {}, kPoliceObjective, {"_SkipBtn", "_SkipBtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ManagerScene scene;
        engine::LogCapture log;
        scene.Start(c.mode, 2, 1);

        EXPECT_EQ(GamePlayManager::instance.Get(), &scene.manager);
        EXPECT_EQ(scene.freeRoam.OwnActive(), c.freeRoam);
        EXPECT_EQ(scene.police.OwnActive(), c.police);
        EXPECT_EQ(scene.ActiveLevels(), c.levels);
        EXPECT_EQ(scene.Active(scene.manager.Vahicles), (std::vector<int>{1}));
        const SceneObject& spawn = c.mode == 0   ? scene.freeSpawn
                                   : c.mode == 2 ? scene.policeSpawn
                                                 : *scene.manager.Levels[2]->playerPosition;
        ExpectAtPose(*scene.manager.Vahicles[1], spawn);
        EXPECT_EQ(scene.events.Names(), c.events);
        EXPECT_EQ(log.Contains("Free Mode"), c.mode == 0);

        const bool objective = c.objective != nullptr;
        EXPECT_EQ(scene.manager.Objective_Panel->OwnActive(), objective);
        EXPECT_EQ(scene.engine.TimeScale(), objective ? 0.0f : 1.0f);
        EXPECT_EQ(scene.manager.IsTimer, !objective);
        EXPECT_EQ(scene.manager.Counting->OwnActive(), !objective);
        EXPECT_EQ(scene.facade->calls,
                  objective ? Strings{"ShowMediumBanner(BottomLeft)"} : Strings{});
        if (objective) {
            EXPECT_EQ(scene.manager.Objective_Text->Content(), c.objective);
        }
        // Level mode leaves the result buttons as the scene has them.
        const bool keepsButtons = c.mode == 1;
        const std::vector<int> nextShown = keepsButtons ? std::vector<int>{0} : std::vector<int>{};
        const std::vector<int> skipShown =
            keepsButtons ? std::vector<int>{0, 1} : std::vector<int>{};
        EXPECT_EQ(scene.Active(scene.manager.btnNext), nextShown);
        EXPECT_EQ(scene.Active(scene.manager.btnSkip), skipShown);
    }
}

TEST(Gameplay, ModeOutsideTheThreeSetsNothingUp) {
    for (const int mode : {-1, 3}) {
        SCOPED_TRACE(mode);
        ManagerScene scene;
        scene.Start(mode);
        scene.Advance(70.0);
        EXPECT_FALSE(scene.freeRoam.OwnActive());
        EXPECT_FALSE(scene.police.OwnActive());
        EXPECT_TRUE(scene.ActiveLevels().empty());
        EXPECT_TRUE(scene.Active(scene.manager.Vahicles).empty());
        EXPECT_FALSE(scene.manager.Objective_Panel->OwnActive());
        EXPECT_EQ(scene.engine.TimeScale(), 1.0f);
        // Forcing the flag on shows that the countdown is held by the mode as well: 70 seconds
        // would otherwise have taken it through a restart and on to about 48.
        scene.manager.IsTimer = true;
        scene.Advance(70.0);
        EXPECT_EQ(scene.manager.CountDownTimer, 60.0f);
        EXPECT_TRUE(scene.facade->calls.empty());
    }
}

TEST(Gameplay, SelectionsOutsideTheListsPlayAValidEntryAndReportOnce) {
    struct Case {
        int level, car;
        int playedLevel, drivenCar;
        int errors;
    };
    // With three levels a number past the end wraps round, so 3 plays 0, 7 plays 1 and 5 plays 2,
    // while -2 falls back to 0. The bad car numbers 3, -1 and 9 all give car 0. Each bad choice
    // costs one error, so level 5 with car 9 reports two.
    const Case cases[] = {
        {1, 2, 1, 2, 0}, {3, 0, 0, 0, 1},  {7, 0, 1, 0, 1}, {-2, 1, 0, 1, 1},
        {0, 3, 0, 0, 1}, {0, -1, 0, 0, 1}, {5, 9, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", car " + std::to_string(c.car));
        ManagerScene scene;
        engine::LogCapture log;
        scene.Start(1, c.level, c.car);
        EXPECT_EQ(scene.ActiveLevels(), (std::vector<int>{c.playedLevel}));
        EXPECT_EQ(scene.Active(scene.manager.Vahicles), (std::vector<int>{c.drivenCar}));
        ExpectAtPose(
            *scene.manager.Vahicles[static_cast<std::size_t>(c.drivenCar)],
            *scene.manager.Levels[static_cast<std::size_t>(c.playedLevel)]->playerPosition);
        const auto lines = log.Sink().Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const auto& l) { return l.level == engine::LogLevel::Error; }),
                  c.errors);
        // The profile keeps what the player chose.
        EXPECT_EQ(UserData::GetUserData().GetSelectedLevel(), c.level);
    }
}

TEST(Gameplay, TestingNumbersOverrideTheProfile) {
    ManagerScene scene;
    // Set before Start because the manager picks level and car in its first frame; 1 and 2 differ
    // from the profile's 0 and 0, so the source of each choice is visible.
    scene.manager.isTesting = true;
    scene.manager.testLevelNumber = 1;
    scene.manager.testVelocitiesNumber = 2;
    scene.Start(1, 0, 0);
    EXPECT_EQ(scene.ActiveLevels(), (std::vector<int>{1}));
    EXPECT_EQ(scene.Active(scene.manager.Vahicles), (std::vector<int>{2}));
}

TEST(Gameplay, PoliceCarsComeInFourSixAndEightSecondsAfterThePanelCloses) {
    ManagerScene scene;
    scene.Start(2);
    scene.Advance(3.0);  // the panel is up and the world stands still
    EXPECT_TRUE(scene.Active(scene.manager.AI_Cars).empty());
    // Called directly because the close button is still switched off after only 3 seconds. The
    // delays are measured from here, as the frozen time before it did not count.
    scene.manager.cancelClicked();
    // Each pair of checkpoints lies 0.1 s, one frame, on either side of 4, 6 and 8 seconds.
    const struct {
        double at;
        std::vector<int> active;
    } checkpoints[] = {{3.9, {}},     {4.1, {0}},    {5.9, {0}},
                       {6.1, {0, 1}}, {7.9, {0, 1}}, {8.1, {0, 1, 2}}};
    double played = 0.0;
    for (const auto& point : checkpoints) {
        scene.Advance(point.at - played);
        played = point.at;
        EXPECT_EQ(scene.Active(scene.manager.AI_Cars), point.active)
            << "after " << point.at << " s";
    }
}

TEST(Gameplay, ObjectivePanelOffersOnlySkipForEightRealSecondsThenOnlyClose) {
    ManagerScene scene;
    scene.Start(1);
    // Time scale is 0 throughout, so the wait can only end if it counts real seconds. 7.9 s lies
    // just before the 8 s mark and the further 0.2 s ends just after it.
    scene.Advance(7.9);
    EXPECT_EQ(scene.engine.TimeScale(), 0.0f);
    EXPECT_FALSE(engine::Press(scene.engine, "Canvas/Objective_Panel/Cancel_Objective"));
    EXPECT_TRUE(scene.manager.Skip_button->OwnActive());
    scene.Advance(0.2);
    EXPECT_TRUE(scene.manager.Cancel_Objective->OwnActive());
    EXPECT_FALSE(engine::Press(scene.engine, "Canvas/Objective_Panel/Skip_button"));
}

TEST(Gameplay, ClosingTheObjectivePanelStartsPlayAndOnlySkippingAsksForAnInterstitial) {
    struct Case {
        const char* name;
        bool withFacade;
        int mode;
        const char* button;
        double pressedAfter;  // real seconds, while the world stands still
        Strings calls;
        bool interstitialStored;
    };
    const Strings closeCalls = {"ShowMediumBanner(BottomLeft)", "HideMediumBannerEvent"};
    const Strings skipCalls = {"ShowMediumBanner(BottomLeft)", "HideMediumBannerEvent",
                               "ShowInterstitialAd"};
    // Closing waits 8.1 s because the close button appears after 8 s, while skipping is offered
    // from the start and is tried at 2 s. Without a facade both ways must still close the panel
    // and start play.
    const Case cases[] = {
        {"close", true, 1, "Cancel_Objective", 8.1, closeCalls, false},
        {"skip", true, 2, "Skip_button", 2.0, skipCalls, true},
        {"close without a facade", false, 2, "Cancel_Objective", 8.1, {}, false},
        {"skip without a facade", false, 2, "Skip_button", 2.0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerScene scene(c.withFacade);
        scene.Start(c.mode);
        EXPECT_TRUE(scene.manager.Objective_Panel->OwnActive());
        EXPECT_EQ(scene.engine.TimeScale(), 0.0f);
        scene.Advance(c.pressedAfter);
        ASSERT_TRUE(engine::Press(scene.engine, std::string("Canvas/Objective_Panel/") + c.button));
        EXPECT_FALSE(scene.manager.Objective_Panel->OwnActive());
        EXPECT_EQ(scene.engine.TimeScale(), 1.0f);
        EXPECT_TRUE(scene.manager.IsTimer);
        EXPECT_TRUE(scene.manager.Counting->OwnActive());
        if (scene.facade != nullptr) {
            EXPECT_EQ(scene.facade->calls, c.calls);
        }
        // -1 is the default given to ReadInt, so it means nothing was stored. The value 5 is
        // expected where an interstitial was asked for, not on a plain close or without a facade.
        EXPECT_EQ(scene.engine.Prefs().ReadInt("ShowInt", -1), c.interstitialStored ? 5 : -1);
        // The 8 s wait runs to its end behind the closed panel.
        scene.Advance(6.1);
        // In the skip cases 2.0 + 6.1 gives 8.1 s, just past the wait, and the two buttons swap
        // although their panel is closed.
        EXPECT_TRUE(scene.manager.Cancel_Objective->OwnActive());
        EXPECT_FALSE(scene.manager.Skip_button->OwnActive());
    }
}

TEST(Gameplay, CountdownShowsNineFirstAndRestartsEvery58SecondsWithAnInterstitial) {
    for (const bool withFacade : {true, false}) {
        SCOPED_TRACE(withFacade ? "with a facade" : "without a facade");
        ManagerScene scene(withFacade);
        scene.Start(0);
        std::string firstShown;
        int restartFrame = 0;
        for (int frame = 1; frame <= 585 && restartFrame == 0; ++frame) {
            scene.engine.StepFrame(0.1);
            if (scene.BadgeShown() && firstShown.empty()) {
                firstShown = scene.manager.CountDownText->Content();
                // With a start of 60, the badge may not appear before 50 s are gone, when 10 are
                // left. The text drops the fraction, so the first number seen is 9.
                EXPECT_GE(frame, 500);
            }
            // An exact comparison works because a restart sets the timer back to 60, and the frame
            // before this check has already taken it below its first 60.
            if (scene.manager.CountDownTimer == 60.0f) {
                restartFrame = frame;
            }
        }
        EXPECT_EQ(firstShown, "AD in 9");
        EXPECT_NEAR(restartFrame * 0.1, 58.0, 0.15);
        // The restart comes with about 2 s left, not at 0, and the last text is still there: just
        // under 2 reads as 1.
        EXPECT_EQ(scene.manager.CountDownText->Content(), "AD in 1");
        EXPECT_EQ(scene.engine.Prefs().ReadInt("ShowInt", -1), withFacade ? 5 : -1);
        if (withFacade) {
            EXPECT_EQ(scene.Interstitials(), 1);
        }
        scene.engine.StepFrame(0.1);
        EXPECT_FALSE(scene.BadgeShown());

        // 57.6 s after the restart leave about 2.4 s. One more second passes the 58 s mark, and
        // the second interstitial follows with the timer back at about 59.4.
        scene.Advance(57.5);
        EXPECT_LT(scene.manager.CountDownTimer, 3.0f);
        scene.Advance(1.0);
        EXPECT_GT(scene.manager.CountDownTimer, 59.0f);
        if (withFacade) {
            EXPECT_EQ(scene.Interstitials(), 2);
        }
    }
}

TEST(Gameplay, CountdownHoldsWhilePausedOrFrozen) {
    struct Case {
        const char* name;
        void (*hold)(ManagerScene&);
    };
    // The two cases stop the countdown in separate ways: one clears the manager's flag at normal
    // speed, the other leaves the flag on and stops time.
    const Case cases[] = {
        {"paused", [](ManagerScene& s) { s.manager.IsTimer = false; }},
        {"frozen", [](ManagerScene& s) { s.engine.TimeScale(0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerScene scene;
        scene.Start(0);
        scene.Advance(5.0);
        EXPECT_NEAR(scene.manager.CountDownTimer, 55.0f, 1e-3f);
        c.hold(scene);
        // A running countdown would have restarted within these 60 s, since only 53 s were left
        // until the 58 s mark.
        scene.Advance(60.0);
        EXPECT_NEAR(scene.manager.CountDownTimer, 55.0f, 1e-3f);
        EXPECT_EQ(scene.Interstitials(), 0);
    }
}

}  // namespace

/*
 * Exercises GamePlayUI inside a small gameplay screen, then Coundown, Timer and InfoPopup on a
 * bare engine. An outcome raised through EventRelay reaches the overlay only while its canvas is
 * active; the overlay then opens a result panel, hides the controls, stops the manager's countdown
 * and gives the camera a resting target. The leave buttons store a target under FakeLoading and
 * open the loading scene 0.2 s of game time later, where a registered handler notes what it finds.
 * Start has to run before an outcome is raised or a button pressed, and the selected level is
 * stored before it.
 */
#include "gameplay/GamePlayUI.h"

#include "ads/RecordingFacade.h"
#include "gameplay/Coundown.h"
#include "gameplay/EventRelay.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/InfoPopup.h"
#include "gameplay/PlayerController.h"
#include "gameplay/Timer.h"
#include "platform/analytics_service/AnalyticsService.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/vehicle/FollowCamera.h"
#include "profile/UserData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using State = EventRelay::GameState;
using Strings = std::vector<std::string>;

/// What the loading scene found when it was opened.
struct LoadingVisit {
    std::string target;
    float timeScale;
};

/// The gameplay screen in miniature, in free mode: the manager with one car, the follow
/// camera on that car, the overlay with its three panels, the controls, the celebration
/// effect, the edge-score object and the info pop-up. A stand-in loading scene notes what it
/// finds when it opens.
struct OverlayScene {
    explicit OverlayScene(bool withFacade = true) {
        if (withFacade) {
            SceneObject& ads = engine.CreateObject("Ads");
            ads.KeepAcrossLoads();
            facade = &ads.AddBehaviour<RecordingFacade>();
        }
        // The handler runs when the scene opens, so the visit holds the preference and the time
        // scale of that moment rather than of the button press.
        engine.Scenes().Register("FakeLoading", [this](engine::Engine& e) {
            visits.push_back({e.Prefs().ReadText("FakeLoading"), e.TimeScale()});
        });
        car.SetSwitchedOn(false);
        car.AddBehaviour<PlayerController>();
        manager.Vahicles = {car};
        manager.playerPositionFreeMode = spawn;
        camera.target = car;
        camera.pivot = pivot;
        // The burst hangs under a switched-off parent and is not live there; a win has to bring
        // one to life under the camera's pivot.
        effects.SetSwitchedOn(false);
        popupPanel.SetSwitchedOn(false);
        popup.popupPnl = popupPanel;
        popup.inftoText = popupText;
        for (SceneObject* panel : {&complete, &fail, &pause, &edgeScore}) {
            panel->SetSwitchedOn(false);
        }
        ui.pnlLevelComplete = complete;
        ui.pnlLevelFail = fail;
        ui.pnlLevelPause = pause;
        ui.GameControls = controls;
        ui.cC_Camera = camera;
        ui.winParticle = burst;
        ui.edgScoreObj = edgeScore;
    }

    // Mode, level and car are left as the profile has them, so a test that wants another level
    // stores it first. The countdown does not move in this frame.
    void Start() { engine.StepFrame(0.0); }
    void Advance(double seconds, double frame = 0.05) {
        for (long i = std::lround(seconds / frame); i > 0; --i) {
            engine.StepFrame(frame);
        }
    }
    void Raise(State state) { EventRelay::eventRelay(state, sender); }

    // The members below are initialised in this order: camera needs rig, ui needs canvas, and
    // popup needs popupHolder, so these lines cannot be reordered freely.
    engine::Engine engine;
    RecordingFacade* facade = nullptr;
    analytics_service::EventCapture events;
    std::vector<LoadingVisit> visits;
    GamePlayManager& manager =
        engine.CreateObject("GamePlayManager").AddBehaviour<GamePlayManager>();
    SceneObject& spawn = engine.CreateObject("SpawnPoint");
    SceneObject& car = engine.CreateObject("Car");
    SceneObject& rig = engine.CreateObject("MainCamera");
    vehicle::FollowCamera& camera = rig.AddBehaviour<vehicle::FollowCamera>();
    SceneObject& pivot = engine.CreateObject("Pivot", &rig);
    SceneObject& effects = engine.CreateObject("Effects");
    SceneObject& burst = engine.CreateObject("WinParticle", &effects);
    SceneObject& canvas = engine.CreateObject("Canvas");
    GamePlayUI& ui = canvas.AddBehaviour<GamePlayUI>();
    SceneObject& controls = engine.CreateObject("GameControls", &canvas);
    SceneObject& complete = engine.CreateObject("pnlLevelComplete", &canvas);
    SceneObject& fail = engine.CreateObject("pnlLevelFail", &canvas);
    SceneObject& pause = engine.CreateObject("pnlLevelPause", &canvas);
    SceneObject& edgeScore = engine.CreateObject("EdgeScore", &canvas);
    SceneObject& popupHolder = engine.CreateObject("InfoPopup", &canvas);
    InfoPopup& popup = popupHolder.AddBehaviour<InfoPopup>();
    SceneObject& popupPanel = engine.CreateObject("popupPnl", &popupHolder);
    engine::Text& popupText =
        engine.CreateObject("inftoText", &popupPanel).AddBehaviour<engine::Text>();
    // Outcomes are sent from an object of this scene, so the run they decide ends with the scene
    // and the next scene begins undecided.
    engine::Behaviour& sender = engine.CreateObject("DriftMeter").AddBehaviour<engine::Behaviour>();
};

TEST(Gameplay, OverlayAsksForBothSmallBannersWhenItStarts) {
    OverlayScene scene;
    scene.Start();
    // The list is compared whole, so a medium banner asked for at start in free mode would fail as
    // well.
    EXPECT_EQ(scene.facade->calls, (Strings{"Show_SmallBanner1", "Show_SmallBanner2"}));
}

TEST(Gameplay, SixthTrafficCollisionFailsTheLevelOnTheFailPanel) {
    OverlayScene scene;
    scene.Start();
    SceneObject& traffic = scene.engine.CreateObject("TrafficCar");
    traffic.Tag("Traffic");
    auto& physics = engine::Physics::Of(scene.engine);
    for (int hit = 0; hit < 5; ++hit) {
        physics.InjectCollision(scene.car, traffic);
    }
    EXPECT_FALSE(scene.fail.OwnActive());
    EXPECT_TRUE(scene.manager.IsTimer);

    physics.InjectCollision(scene.car, traffic);
    EXPECT_TRUE(scene.fail.OwnActive());
    EXPECT_FALSE(scene.complete.OwnActive());
    EXPECT_FALSE(scene.controls.OwnActive());
    EXPECT_FALSE(scene.manager.IsTimer);
    // The target has to be replaced, not cleared: it must be some object other than the car.
    ASSERT_NE(scene.camera.target.Get(), nullptr);
    EXPECT_NE(scene.camera.target.Get(), &scene.car);
    EXPECT_EQ(scene.engine.TimeScale(), 1.0f);
    // The first two names also follow a failure raised directly, as the test of repeated outcomes
    // shows; the third is added when collisions cause the failure.
    EXPECT_EQ(scene.events.Names(),
              (Strings{"_Level_Failed.", "LevelFail__Level_Level_4", "LevelFail__Level_Level_3"}));
}

// The world keeps running behind a result panel at whatever pace it had; the camera stops
// where the car was when the panel opened, while the car goes on.
TEST(Gameplay, ResultPanelsKeepTheTimeScaleAndRestTheCameraWhereTheCarIs) {
    struct Case {
        const char* name;
        State outcome;
        SceneObject& (*panel)(OverlayScene&);
    };
    const Case cases[] = {
        {"complete", State::LevelComplete,
         [](OverlayScene& s) -> SceneObject& { return s.complete; }},
        {"fail", State::LeveFailed, [](OverlayScene& s) -> SceneObject& { return s.fail; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayScene scene;
        scene.Start();
        scene.car.GetTransform().Position({120, 0, 3000});
        // Half speed is neither frozen nor normal, so both stopping time and resetting it to 1
        // would be noticed.
        scene.engine.TimeScale(0.5f);
        scene.Raise(c.outcome);
        EXPECT_TRUE(c.panel(scene).OwnActive());
        EXPECT_EQ(scene.engine.TimeScale(), 0.5f);

        const SceneObject* rest = scene.camera.target.Get();
        ASSERT_NE(rest, nullptr);
        EXPECT_NE(rest, &scene.car);
        EXPECT_EQ(rest->GetTransform().Position(), (engine::Vec3{120, 0, 3000}));
        // The car jumps away after the panel has opened. A camera still following it would be
        // drawn towards the origin instead of coming to rest at the old place.
        scene.car.GetTransform().Position({0, 0, 0});
        scene.Advance(1.0);
        EXPECT_EQ(scene.rig.GetTransform().Position(), (engine::Vec3{120, 0, 3000}));
        EXPECT_EQ(scene.engine.TimeScale(), 0.5f);
    }
}

TEST(Gameplay, TheFirstOutcomeEndsTheRunAndLaterOnesChangeNothing) {
    {
        SCOPED_TRACE("a win after a failure");
        // The inner block destroys this scene before the next is built, which ends its run;
        // otherwise the win raised further down would be refused.
        OverlayScene scene;
        scene.Start();
        scene.Raise(State::LeveFailed);
        scene.Raise(State::LeveFailed);
        scene.Raise(State::LevelComplete);
        EXPECT_TRUE(scene.fail.OwnActive());
        EXPECT_FALSE(scene.complete.OwnActive());
        EXPECT_EQ(scene.events.Names(), (Strings{"_Level_Failed.", "LevelFail__Level_Level_4"}));
        // A lost run must not write progress, even though a win was raised after it.
        EXPECT_FALSE(scene.engine.Prefs().Holds("CL"));
    }
    SCOPED_TRACE("a failure after a win");
    OverlayScene scene;
    scene.Start();
    scene.Raise(State::LevelComplete);
    scene.Raise(State::LeveFailed);
    scene.Raise(State::LevelComplete);
    EXPECT_TRUE(scene.complete.OwnActive());
    EXPECT_FALSE(scene.fail.OwnActive());
    EXPECT_EQ(scene.events.Names(),
              (Strings{"_Level_Completed.0", "LevelComplete__Level _Level_2"}));
    EXPECT_EQ(scene.engine.Prefs().ReadInt("CL"), 1);
    // Two wins were raised, but one burst under the pivot shows that the second was ignored.
    EXPECT_EQ(scene.pivot.ChildCount(), 1u);
}

TEST(Gameplay, CompletingALevelRaisesProgressToTheNextLevel) {
    struct Case {
        std::optional<int> completedBefore;  // nothing stored when empty
        int selected;
        int completedAfter;
    };
    // The stored value becomes the larger of itself and the selected level plus one: nothing
    // stored and level 0 gives 1, a stored 1 and level 2 gives 3, and 3 with level 0 stays 3
    // because 1 is smaller.
    const Case cases[] = {{std::nullopt, 0, 1}, {1, 2, 3}, {3, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        OverlayScene scene;
        if (c.completedBefore) {
            scene.engine.Prefs().WriteInt("CL", *c.completedBefore);
        }
        UserData::GetUserData().SelectedLevel(c.selected);
        scene.Start();
        scene.Raise(State::LevelComplete);

        EXPECT_EQ(scene.engine.Prefs().ReadInt("CL"), c.completedAfter);
        EXPECT_EQ(scene.events.Names(), (Strings{"_Level_Completed." + std::to_string(c.selected),
                                                 "LevelComplete__Level _Level_2"}));
        EXPECT_TRUE(scene.complete.OwnActive());
        EXPECT_FALSE(scene.controls.OwnActive());
        EXPECT_FALSE(scene.manager.IsTimer);
        EXPECT_NE(scene.camera.target.Get(), &scene.car);
        ASSERT_EQ(scene.pivot.ChildCount(), 1u);
        EXPECT_EQ(scene.pivot.Child(0).Name(), "WinParticle");
        EXPECT_TRUE(scene.pivot.Child(0).IsLive());
        EXPECT_EQ(UserData::GetUserData().GetUserGold(), 0);
    }
}

TEST(Gameplay, ReplayingAnEarlierLevelKeepsTheProgressMade) {
    std::int32_t completed = 0;
    {
        OverlayScene scene;
        scene.engine.Prefs().WriteInt("CL", 1);
        UserData::GetUserData().SelectedLevel(2);
        scene.Start();
        scene.Raise(State::LevelComplete);
        completed = scene.engine.Prefs().ReadInt("CL");
        EXPECT_EQ(completed, 3);
    }
    // The next run, on level 0.
    OverlayScene scene;
    // Each engine has preferences of its own, so the progress from the first run is carried over
    // by hand. Completing level 0 would give 1, which must not replace the 3.
    scene.engine.Prefs().WriteInt("CL", completed);
    UserData::GetUserData().SelectedLevel(0);
    scene.Start();
    scene.Raise(State::LevelComplete);
    EXPECT_EQ(scene.engine.Prefs().ReadInt("CL"), 3);
    EXPECT_EQ(scene.events.Names(),
              (Strings{"_Level_Completed.0", "LevelComplete__Level _Level_2"}));
}

TEST(Gameplay, EdgeScoreShowsItsObjectAndPaysNothing) {
    OverlayScene scene;
    scene.Start();
    scene.Raise(State::EdgeScore);
    EXPECT_TRUE(scene.edgeScore.OwnActive());
    EXPECT_FALSE(scene.fail.OwnActive());
    EXPECT_FALSE(scene.complete.OwnActive());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 0);
}

TEST(Gameplay, OverlayListensOnlyWhileActive) {
    OverlayScene scene;
    scene.Start();
    scene.canvas.SetSwitchedOn(false);
    // EdgeScore is used while the overlay is off because an outcome would decide the run unheard,
    // and the failure raised below would then be refused.
    scene.Raise(State::EdgeScore);
    EXPECT_FALSE(scene.edgeScore.OwnActive());
    EXPECT_TRUE(scene.manager.IsTimer);
    scene.canvas.SetSwitchedOn(true);
    scene.Raise(State::LeveFailed);
    EXPECT_TRUE(scene.fail.OwnActive());
}

TEST(Gameplay, PauseFreezesTheWorldAndResumeLetsItGo) {
    OverlayScene scene;
    scene.Start();
    // Forgets the two small banners asked for at start, so the last check covers what pausing and
    // resuming ask for together: a single hide.
    scene.facade->calls.clear();
    scene.ui.PauseButtonPressed();
    EXPECT_EQ(scene.engine.TimeScale(), 0.0f);
    EXPECT_TRUE(scene.pause.OwnActive());
    EXPECT_FALSE(scene.manager.IsTimer);
    EXPECT_EQ(scene.events.Names(), (Strings{"_Pause_Game"}));

    scene.ui.ResumeButtonPressed();
    EXPECT_EQ(scene.engine.TimeScale(), 1.0f);
    EXPECT_FALSE(scene.pause.OwnActive());
    EXPECT_TRUE(scene.manager.IsTimer);
    EXPECT_EQ(scene.facade->calls, (Strings{"HideMediumBannerEvent"}));
}

TEST(Gameplay, LeavingOpensTheLoadingSceneAfterAFifthOfASecond) {
    struct Case {
        const char* name;
        void (GamePlayUI::*leave)();
        float timeScaleBefore;
        const char* target;
        int levelAfter;
        float timeScaleAtLoad;
    };
    // Home and restart set time back to 1, while next keeps the pace it found. For home this is
    // essential: at time scale 0 the wait of 0.2 s of game time would never end. Only next moves
    // the selected level, from 4 to 5.
    const Case cases[] = {
        {"home after pause", &GamePlayUI::HomeButtonPressed, 0.0f, "MainMenu", 4, 1.0f},
        {"next", &GamePlayUI::NextButtonPressed, 0.5f, "GamePlay", 5, 0.5f},
        {"restart", &GamePlayUI::ResetButtonPressed, 0.5f, "GamePlay", 4, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayScene scene;
        UserData::GetUserData().SelectedLevel(4);
        scene.Start();
        if (c.timeScaleBefore == 0.0f) {
            scene.ui.PauseButtonPressed();
        } else {
            scene.engine.TimeScale(c.timeScaleBefore);
        }
        scene.facade->calls.clear();
        (scene.ui.*c.leave)();
        EXPECT_EQ(scene.engine.Prefs().ReadText("FakeLoading"), c.target);
        EXPECT_EQ(UserData::GetUserData().GetSelectedLevel(), c.levelAfter);
        EXPECT_EQ(scene.engine.TimeScale(), c.timeScaleAtLoad);
        EXPECT_EQ(scene.facade->calls, (Strings{"HideMediumBannerEvent", "HideMediumBannerEvent"}));

        // 0.2 s of game time, whatever the time scale.
        const double realWait = 0.2 / c.timeScaleAtLoad;
        // At time scale 0.5 the wait is 0.4 real seconds: 0.35 s must not be enough, and 0.45 s
        // must be. At 1 the limits are 0.15 s and 0.25 s.
        scene.Advance(realWait - 0.05);
        EXPECT_TRUE(scene.visits.empty());
        scene.Advance(0.1);
        ASSERT_EQ(scene.visits.size(), 1u);
        EXPECT_EQ(scene.visits[0].target, c.target);
        EXPECT_EQ(scene.visits[0].timeScale, c.timeScaleAtLoad);
    }
}

/// A facade that notes the selected level each time the medium banner is hidden.
class BannerWitness : public RecordingFacade {
  public:
    std::vector<int> levelsSeen;
    // Calls the base first so the call is still recorded, then reads the level at that very
    // moment; a check after the button press could not show the order.
    void HideMediumBannerEvent() override {
        RecordingFacade::HideMediumBannerEvent();
        levelsSeen.push_back(UserData::GetUserData().GetSelectedLevel());
    }
};

TEST(Gameplay, NextHidesTheMediumBannerBeforeStoringTheNextLevel) {
    OverlayScene scene(false);
    SceneObject& ads = scene.engine.CreateObject("Ads");
    auto& witness = ads.AddBehaviour<BannerWitness>();
    UserData::GetUserData().SelectedLevel(4);
    scene.Start();
    scene.ui.NextButtonPressed();
    ASSERT_FALSE(witness.levelsSeen.empty());
    // The first hide still sees level 4; 5 there would mean the level was stored before the banner
    // went.
    EXPECT_EQ(witness.levelsSeen.front(), 4);
    EXPECT_EQ(UserData::GetUserData().GetSelectedLevel(), 5);
}

TEST(Gameplay, DoubleRewardOnlyShowsThePopupWhenTheAdPays) {
    OverlayScene scene;
    scene.Start();
    scene.ui.DoubleReward();
    EXPECT_EQ(scene.facade->Count("ShowRewardedVideo"), 1);
    // Asking for the ad shows nothing yet; the popup appears only once PayOut has run the reward.
    EXPECT_FALSE(scene.popupPanel.OwnActive());
    ASSERT_TRUE(scene.facade->PayOut());
    EXPECT_TRUE(scene.popupPanel.OwnActive());
    EXPECT_EQ(scene.popupText.Content(), " 2x Reward ");
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 0);
}

TEST(Gameplay, SkipLevelGoesToTheNextLevelWhenTheAdPays) {
    OverlayScene scene;
    UserData::GetUserData().SelectedLevel(2);
    scene.Start();
    scene.ui.DoubleReward();  // takes the rewarded video's turn
    scene.ui.SkipLevel();
    // After DoubleReward used the video, this request goes to the rewarded interstitial. The level
    // must not move until the ad pays.
    EXPECT_EQ(scene.facade->Count("ShowRewardedInterstitialAd"), 1);
    EXPECT_EQ(UserData::GetUserData().GetSelectedLevel(), 2);
    ASSERT_TRUE(scene.facade->PayOut());
    EXPECT_EQ(UserData::GetUserData().GetSelectedLevel(), 3);
    scene.Advance(0.25);
    ASSERT_EQ(scene.visits.size(), 1u);
    EXPECT_EQ(scene.visits[0].target, "GamePlay");
}

TEST(Gameplay, WithoutAFacadeRewardsDoNothingButNavigationWorks) {
    OverlayScene scene(false);
    scene.Start();
    // Both calls must return quietly: no popup, and the level stays 0 because nothing can pay out.
    scene.ui.DoubleReward();
    scene.ui.SkipLevel();
    EXPECT_FALSE(scene.popupPanel.OwnActive());
    EXPECT_EQ(UserData::GetUserData().GetSelectedLevel(), 0);
    scene.ui.HomeButtonPressed();
    scene.Advance(0.25);
    ASSERT_EQ(scene.visits.size(), 1u);
    EXPECT_EQ(scene.visits[0].target, "MainMenu");
}

TEST(Gameplay, CountInGrowsTheControlsAndHidesItsPanelASecondLater) {
    engine::Engine engine;
    SceneObject& controls = engine.CreateObject("GameControls");
    controls.GetTransform().LocalScale({0, 0, 0});
    SceneObject& counter = engine.CreateObject("Counting");
    auto& coundown = counter.AddBehaviour<Coundown>();
    coundown.controllerUI = controls;
    coundown.counterPnl = counter;
    engine.StepFrame(0.0);
    coundown.ActivateUI();
    // Five frames of 0.05 s are 0.25 s, which give scale 0.5; five more bring the controls to full
    // size at 0.5 s.
    for (int frame = 0; frame < 5; ++frame) {
        engine.StepFrame(0.05);
    }
    EXPECT_NEAR(controls.GetTransform().LocalScale().x, 0.5f, 1e-4f);
    for (int frame = 0; frame < 5; ++frame) {
        engine.StepFrame(0.05);
    }
    EXPECT_EQ(controls.GetTransform().LocalScale(), engine::Vec3::One());
    // Nine frames bring the time since ActivateUI to 0.95 s, so the panel must still be there. The
    // last frame of 0.06 s takes it to 1.01 s, clear of rounding at the 1 s mark.
    for (int frame = 0; frame < 9; ++frame) {
        engine.StepFrame(0.05);
    }
    EXPECT_TRUE(counter.OwnActive());
    engine.StepFrame(0.06);
    EXPECT_FALSE(counter.OwnActive());
}

TEST(Gameplay, TimerShowsWholeMinutesAndSecondsOfPlay) {
    // Fractions are dropped, not rounded, so 59.75 reads 00:59. Minutes run on past an hour: 3600
    // s reads 60:00.
    const struct {
        double played;
        const char* shown;
    } cases[] = {{0.75, "00:00"}, {59.75, "00:59"}, {61.5, "01:01"}, {3600.0, "60:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        engine::Engine engine;
        SceneObject& clock = engine.CreateObject("Timer");
        auto& timer = clock.AddBehaviour<Timer>();
        timer.timerText = clock.AddBehaviour<engine::Text>();
        engine.StepFrame(0.0);
        // Quarter seconds add up exactly in the timer's 32-bit seconds.
        for (long frame = std::lround(c.played / 0.25); frame > 0; --frame) {
            engine.StepFrame(0.25);
        }
        EXPECT_EQ(timer.timerText->Content(), c.shown);
        // A frame at time scale 0 must add nothing. With 0.75 and 59.75 another quarter second
        // would turn the text to 00:01 and 01:00, so those cases would show it.
        engine.TimeScale(0.0f);
        engine.StepFrame(0.25);
        EXPECT_EQ(timer.timerText->Content(), c.shown);
    }
}

TEST(Gameplay, FirstInfoPopupServesUntilItIsGone) {
    engine::Engine engine;
    auto makePopup = [&engine](const char* name) -> InfoPopup& {
        SceneObject& holder = engine.CreateObject(name);
        auto& popup = holder.AddBehaviour<InfoPopup>();
        SceneObject& panel = engine.CreateObject("popupPnl", &holder);
        panel.SetSwitchedOn(false);
        popup.popupPnl = panel;
        popup.inftoText = engine.CreateObject("inftoText", &panel).AddBehaviour<engine::Text>();
        return popup;
    };
    InfoPopup& first = makePopup("First");
    InfoPopup& second = makePopup("Second");
    // Creating the second popup does not take over from the first, which is still the one handed
    // out.
    EXPECT_EQ(InfoPopup::GetInfoPopup(), &first);

    InfoPopup::GetInfoPopup()->ShowInfoPopup("REWARD RECIVED SUCCESSFULY");
    EXPECT_TRUE(first.popupPnl->OwnActive());
    EXPECT_EQ(first.inftoText->Content(), "REWARD RECIVED SUCCESSFULY");
    EXPECT_FALSE(second.popupPnl->OwnActive());

    first.Object().Remove();
    second.Object().Remove();
    // Both popups are removed and a frame is run before the lookup must give null. After that the
    // next one created takes the place.
    engine.StepFrame(0.0);
    EXPECT_EQ(InfoPopup::GetInfoPopup(), nullptr);
    InfoPopup& third = makePopup("Third");
    EXPECT_EQ(InfoPopup::GetInfoPopup(), &third);
}

}  // namespace

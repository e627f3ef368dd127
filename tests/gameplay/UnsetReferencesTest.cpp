// Scene content may leave any reference unset. Every behaviour type is built here with its
// references unset and put through its steps and public operations: nothing crashes, and
// each field it needed is reported in one error line, however often it was needed.

#include "ads/LoadingAds.h"
#include "ads/RecordingFacade.h"
#include "gameplay/ArrowOff.h"
#include "gameplay/Coundown.h"
#include "gameplay/CullDistance.h"
#include "gameplay/DisableObjectsBasedOnMemory.h"
#include "gameplay/DriftController.h"
#include "gameplay/EventRelay.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/InfoPopup.h"
#include "gameplay/Level.h"
#include "gameplay/NoseFX.h"
#include "gameplay/PlayerCollision.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PoliceCar.h"
#include "gameplay/Timer.h"
#include "gameplay/Traffic.h"
#include "gameplay/TriggerEvent.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/tween/TweenAnimation.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/vehicle/FollowCamera.h"
#include "profile/UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::SceneObject;

/// An object's field that is expected to be reported unset.
struct Unset {
    // The name of the object that owns the field, which need not be the subject: a level's missing
    // spawn point is reported under the level's own object.
    std::string object;
    // Spelled as in the log line. List entries carry their index, as in btnNext[0], and a missing
    // component goes by its type, as in Camera.
    std::string field;
};

struct Case {
    std::string name;
    /// Builds the behaviour on `subject` (with its references unset) and runs it; the frames
    /// the case runs afterwards step it further.
    std::function<void(Engine&, SceneObject& subject)> run;
    // The fields that must be reported exactly once. A reference error not listed here does not
    // fail the case as long as it appears a single time.
    std::vector<Unset> reported;
};

// At the default step 20 frames make 2 s of play; cases with longer waits pass whole seconds to
// get through them in fewer frames.
void Frames(Engine& engine, int count, double seconds = 0.1) {
    for (int i = 0; i < count; ++i) {
        engine.StepFrame(seconds);
    }
}

// The mode is stored before the manager is added, and so before any frame can start it. The
// returned reference belongs to the subject and lasts as long as that object.
GamePlayManager& ManagerInMode(SceneObject& subject, std::int32_t mode) {
    UserData::GetUserData().ModeNumber(mode);
    auto& manager = subject.AddBehaviour<GamePlayManager>();
    // Each list gets one empty handle instead of staying empty, so code that walks the list meets
    // an unset entry and reports it by index.
    manager.Vahicles = {engine::Handle<SceneObject>()};
    manager.btnNext = {engine::Handle<SceneObject>()};
    manager.btnSkip = {engine::Handle<SceneObject>()};
    return manager;
}

// Builds the table by value. The lambdas capture nothing, so they stay valid after this function
// returns, and each works on the engine and subject handed to it.
std::vector<Case> Cases() {
    // Must equal the name the test gives the object it creates, since error lines are matched by
    // that name.
    const std::string subject = "Subject";
    return {
        {"Coundown",
         [](Engine& e, SceneObject& s) {
             s.AddBehaviour<Coundown>().ActivateUI();
             Frames(e, 20);
         },
         {{subject, "controllerUI"}, {subject, "counterPnl"}}},
        {"CullDistance without a camera",
         [](Engine&, SceneObject& s) { s.AddBehaviour<CullDistance>(); },
         {{subject, "Camera"}}},
        {"DisableObjectsBasedOnMemory",
         [](Engine&, SceneObject& s) { s.AddBehaviour<DisableObjectsBasedOnMemory>(); },
         {{subject, "_TrafficSpawner"}}},
        {"DriftController",
         [](Engine& e, SceneObject& s) {
             auto& meter = s.AddBehaviour<DriftController>();
             meter.SetTargetDriftValue(0.5f);
             // Eight rounds of starting, reducing and stopping need the two images over and over,
             // which is what shows that a repeated need adds no further line.
             for (int i = 0; i < 8; ++i) {
                 meter.StartDrifting();
                 meter.ReducedFillAmount();
                 meter.StopAnimationTween();
                 e.StepFrame(0.1);
             }
         },
         {{subject, "filler"}, {subject, "damageFiller"}}},
        {"GamePlayManager in free mode",
         [](Engine& e, SceneObject& s) {
             ManagerInMode(s, 0);
             // 70 s of play in one-second steps, so steps that come late in a run are reached as
             // well.
             Frames(e, 70, 1.0);
         },
         {{subject, "level_Object_FreeMode"},
          {subject, "playerPositionFreeMode"},
          {subject, "Counting"},
          {subject, "btnNext[0]"},
          {subject, "btnSkip[0]"},
          {subject, "CountDownText"}}},
        {"GamePlayManager in free mode without the car",
         [](Engine& e, SceneObject& s) {
             // Giving the spawn point leaves the car as the missing part of placing it, so the
             // report names Vahicles[0]. The other references are still unset, but this case does
             // not list them.
             ManagerInMode(s, 0).playerPositionFreeMode = e.CreateObject("Spawn");
         },
         {{subject, "Vahicles[0]"}}},
        {"GamePlayManager in level mode",
         [](Engine& e, SceneObject& s) {
             auto& manager = ManagerInMode(s, 1);
             // One empty entry makes a level present in the list but unset, hence the report of
             // Levels[0].
             manager.Levels = {engine::Handle<BaseLevel>()};
             Frames(e, 10, 1.0);
             // Both objective calls come after 10 s of play and are followed by 10 s more, so what
             // they set going also runs without its references.
             manager.SkipObjectiveVideo();
             manager.cancelClicked();
             Frames(e, 10, 1.0);
         },
         {{subject, "Levels[0]"},
          {subject, "Objective_Panel"},
          {subject, "Objective_Text"},
          {subject, "Cancel_Objective"},
          {subject, "Skip_button"},
          {subject, "Counting"},
          {subject, "CountDownText"}}},
        {"a level without its spawn point",
         [](Engine& e, SceneObject& s) {
             auto& manager = ManagerInMode(s, 1);
             // The level itself is set here, so the manager gets as far as the level's own missing
             // field.
             manager.Levels = {e.CreateObject("Level").AddBehaviour<Level>()};
         },
         {{"Level", "playerPosition"}}},
        {"GamePlayManager in police mode",
         [](Engine& e, SceneObject& s) {
             auto& manager = ManagerInMode(s, 2);
             manager.AI_Cars = {engine::Handle<SceneObject>()};
             // Two short frames start the manager before the objective is cancelled; the 10 s
             // afterwards let the rest of the police mode run.
             Frames(e, 2);
             manager.cancelClicked();
             Frames(e, 10, 1.0);
         },
         {{subject, "levelObject_PoliceMode"},
          {subject, "playerPositionPoliceMode"},
          {subject, "Objective_Panel"},
          {subject, "AI_Cars[0]"},
          {subject, "btnNext[0]"},
          {subject, "btnSkip[0]"}}},
        {"GamePlayUI",
         [](Engine& e, SceneObject& s) {
             // An empty scene under this name gives a load of it something to build.
             e.Scenes().Register("FakeLoading", [](Engine&) {});
             auto& ui = s.AddBehaviour<GamePlayUI>();
             // A won run, then a lost one: each run's raiser goes with its scene.
             for (auto state :
                  {EventRelay::GameState::LevelComplete, EventRelay::GameState::LeveFailed}) {
                 SceneObject& run = e.CreateObject("Run");
                 auto& raiser = run.AddBehaviour<engine::Behaviour>();
                 EventRelay::eventRelay(state, raiser);
                 // Raised twice in each of the two runs, so edgScoreObj is needed four times and
                 // must still be reported once.
                 EventRelay::eventRelay(EventRelay::GameState::EdgeScore, raiser);
                 EventRelay::eventRelay(EventRelay::GameState::EdgeScore, raiser);
                 // The raiser is removed and a frame stepped before the next outcome, so nothing
                 // may rely on the sender of an earlier event still being there.
                 run.Remove();
                 Frames(e, 1);
             }
             // The buttons are pressed one after another in the same frame, after a win and a
             // loss, to reach the panels and controls from each public operation.
             ui.PauseButtonPressed();
             ui.ResumeButtonPressed();
             ui.DoubleReward();
             ui.SkipLevel();
             ui.NextButtonPressed();
             ui.ResetButtonPressed();
             ui.HomeButtonPressed();
             Frames(e, 5);
         },
         {{subject, "pnlLevelComplete"},
          {subject, "pnlLevelFail"},
          {subject, "pnlLevelPause"},
          {subject, "GameControls"},
          {subject, "cC_Camera"},
          {subject, "winParticle"},
          {subject, "edgScoreObj"}}},
        {"GamePlayUI with a camera without its pivot",
         [](Engine& e, SceneObject& s) {
             auto& ui = s.AddBehaviour<GamePlayUI>();
             // The camera and the particle object are supplied so that the win gets past them to
             // the camera's pivot, which is reported under the name Camera.
             ui.cC_Camera = e.CreateObject("Camera").AddBehaviour<vehicle::FollowCamera>();
             ui.winParticle = e.CreateObject("Burst");
             EventRelay::eventRelay(EventRelay::GameState::LevelComplete, ui);
         },
         {{"Camera", "pivot"}}},
        {"InfoPopup",
         [](Engine&, SceneObject& s) {
             auto& popup = s.AddBehaviour<InfoPopup>();
             popup.ShowInfoPopup("REWARD RECIVED SUCCESSFULY");
             // The second popup needs the same two fields again and must add no line.
             popup.ShowInfoPopup("again");
         },
         {{subject, "inftoText"}, {subject, "popupPnl"}}},
        {"NoseFX",
         [](Engine&, SceneObject& s) {
             auto& effect = s.AddBehaviour<NoseFX>();
             effect.trails = {engine::Handle<engine::TrailEmitter>()};
             // Switched on and then off, so both directions meet the empty trail and the missing
             // filter.
             effect.PlayNoseFX(true);
             effect.PlayNoseFX(false);
         },
         {{subject, "trails[0]"}, {subject, "cameraColorFilter"}}},
        {"PoliceCar",
         [](Engine& e, SceneObject& s) {
             auto& police = s.AddBehaviour<PoliceCar>();
             // With sound allowed the police car also needs its audio source, which brings that
             // field into the report.
             police.canPlaySound = true;
             Frames(e, 20);
             // Started a second time by hand after 2 s. The list of lights was not filled, so the
             // two lights are reported by index, and still once each despite the restart.
             police.StartBehaviour();
             Frames(e, 20);
         },
         {{subject, "audioSource"}, {subject, "topLight[0]"}, {subject, "topLight[1]"}}},
        {"Timer",
         [](Engine& e, SceneObject& s) {
             s.AddBehaviour<Timer>();
             Frames(e, 20);
         },
         {{subject, "timerText"}}},
        {"Traffic",
         [](Engine&, SceneObject& s) {
             auto& traffic = s.AddBehaviour<Traffic>();
             traffic.ActivateTrigger();
             traffic.ActivateTrigger();
         },
         {{subject, "trigger"}}},
        {"TriggerEvent without a collider",
         [](Engine&, SceneObject& s) { s.AddBehaviour<TriggerEvent>(); },
         {{subject, "boxCollider"}}},
        {"LoadingAds",
         [](Engine& e, SceneObject& s) {
             s.AddBehaviour<LoadingAds>();
             // Switched on again for a second round, so the missing handler is needed anew after
             // the first ten frames.
             for (int i = 0; i < 2; ++i) {
                 s.SetSwitchedOn(true);
                 Frames(e, 10);
             }
         },
         {{subject, "handler"}}},
        {"ad facade",
         [](Engine& e, SceneObject& s) {
             auto& facade = s.AddBehaviour<RecordingFacade>();
             // The first two calls find no Loading object at all. Once one is supplied, the third
             // call gets further and misses the LoadingAds on it, which gives a second, different
             // line.
             facade.ShowInt(nullptr, true);
             facade.ShowInt(nullptr, false);
             facade.Loading = e.CreateObject("Loading");
             facade.ShowInt(nullptr, true);
         },
         {{subject, "Loading"}, {subject, "Loading's LoadingAds"}}},
        // Behaviours that need no reference go through their contacts all the same.
        {"contacts of the car and the guide arrow",
         [](Engine& e, SceneObject& s) {
             s.AddBehaviour<PlayerController>();
             s.AddBehaviour<PlayerCollision>().tags = {"Wall"};
             SceneObject& arrow = e.CreateObject("Arrow");
             arrow.AddBehaviour<ArrowOff>();
             SceneObject& wall = e.CreateObject("Wall");
             wall.Tag("Wall");
             SceneObject& traffic = e.CreateObject("Traffic");
             traffic.Tag("Traffic");
             s.Tag("Player");
             auto& physics = engine::Physics::Of(e);
             // Eight rounds go past the sixth traffic hit, where the level is lost, so contacts
             // after the loss are covered too. The arrow is also touched again after the first
             // round has hidden it.
             for (int i = 0; i < 8; ++i) {
                 physics.InjectCollision(s, wall);
                 physics.InjectCollision(s, traffic);
                 physics.InjectTrigger(arrow, s);
             }
         },
         {}},
        {"TweenAnimation of a fill without an image",
         [](Engine& e, SceneObject& s) {
             auto& animation = s.AddBehaviour<engine::TweenAnimation>();
             // Animating a fill needs an Image on the same object, and the missing component is
             // reported by its type name.
             animation.property = engine::TweenAnimation::Property::Fill;
             animation.Play();
             Frames(e, 20);
         },
         {{subject, "Image"}}},
        {"Image sized to its sprite without a rect",
         [](Engine&, SceneObject& s) {
             auto& image = s.AddBehaviour<engine::Image>();
             image.SizeToSprite();
             image.SizeToSprite();
         },
         {{subject, "UiRect"}}},
    };
}

// Rebuilds the log text word for word, so a change of wording in the engine has to be made here
// too. For the traffic case it gives "Subject": scene reference "trigger" is not set; what needs
// it is skipped.
std::string ErrorLine(const Unset& unset) {
    return "\"" + unset.object + "\": scene reference \"" + unset.field +
           "\" is not set; what needs it is skipped";
}

TEST(Gameplay, EveryBehaviourWithUnsetReferencesReportsEachFieldOnceAndCarriesOn) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so that it outlives the engine and also catches errors
        // logged while the scene is torn down.
        engine::LogCapture log;
        {
            Engine engine;
            SceneObject& subject = engine.CreateObject("Subject");
            c.run(engine, subject);
            // Three more seconds for every case. Those that merely add a behaviour, such as
            // CullDistance, get all their steps here.
            Frames(engine, 30);
        }
        for (const Unset& unset : c.reported) {
            // Exactly one: zero would mean that the field was skipped without a word, two that the
            // report was repeated.
            EXPECT_EQ(log.Count(ErrorLine(unset)), 1) << ErrorLine(unset);
        }
        // Nothing else went wrong on the way, and no field was reported twice.
        std::set<std::string> errors;
        for (const engine::LogLine& line : log.Sink().Lines()) {
            if (line.level == engine::LogLevel::Error) {
                EXPECT_NE(line.text.find("scene reference"), std::string::npos) << line.text;
                // Inserting into the set fails for a text already in it, so this catches repeats
                // even of fields that the case does not list.
                EXPECT_TRUE(errors.insert(line.text).second) << line.text;
            }
        }
    }
}

}  // namespace

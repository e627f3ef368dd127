/*
 * Builds the gameplay scene in one pass: the free-mode and police-mode worlds, the level tracks,
 * the camera, traffic, police, one player car per catalogue record, and the canvas. A short-lived
 * builder remembers what it has made so that later steps can connect to earlier ones, which makes
 * the order of its steps part of the logic. Other connections wait for play: the cars start
 * switched off and carry cues that run on activation, so whichever car is switched on becomes the
 * target of the camera, the traffic, the police and the minimap, and starts the ghost.
 */
#include "scenes/GamePlayScene.h"

#include "gameplay/Coundown.h"
#include "gameplay/CullDistance.h"
#include "gameplay/DisableObjectsBasedOnMemory.h"
#include "gameplay/DriftController.h"
#include "gameplay/DriftScore.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/InfoPopup.h"
#include "gameplay/Minimap.h"
#include "gameplay/NoseFX.h"
#include "gameplay/PlayerCarSound.h"
#include "gameplay/PlayerCollision.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PoliceCar.h"
#include "gameplay/RunResult.h"
#include "gameplay/Timer.h"
#include "gameplay/Traffic.h"
#include "gameplay/TriggerEvent.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenAnimation.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/input/InputActions.h"
#include "platform/traffic/LaneFollower.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriftDetector.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Pursuit.h"
#include "platform/vehicle/TouchDriving.h"
#include "platform/world/LaneNetwork.h"
#include "scenes/CarArt.h"
#include "scenes/CarPaints.h"
#include "scenes/Catalogue.h"
#include "scenes/Ghost.h"
#include "scenes/MenuWidgets.h"
#include "scenes/Places.h"
#include "scenes/SceneLayers.h"
#include "scenes/Tracks.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Vec3 kFreeModeOrigin{0, 0, 0};
// Both environments are built into the same scene, so this one is set 3000 units along z from the
// other to keep their ground apart.
constexpr engine::Vec3 kPoliceModeOrigin{0, 0, 3000};
constexpr float kDriftTarget = 10.0f;
// Metres per second: below the slowest player car's top speed, so a steady driver gets away.
constexpr float kPoliceTopSpeed = 29.0f;
constexpr float kAdCountdownStart = 60.0f;
// Serves as the number counted down from, the length of the count and the delay before the
// controls appear. Sharing one value keeps the count at one number a second and brings the
// controls in as it reaches zero.
constexpr double kCountInSeconds = 3.0;
// Also used for the long-drift banner.
constexpr double kEdgeScoreShownSeconds = 1.5;
constexpr double kHintShownSeconds = 5.0;
// Set once the first level has shown how to drift.
constexpr const char* kDriftHintKey = "hint.drift.shown";

/// Scene glue: runs an action on its own object each time the object becomes active,
/// `delaySeconds` of game time later when that is above 0. Acting on its own object keeps
/// the binding right in copies of the object, such as the traffic cars.
class SceneCue : public engine::Behaviour {
  public:
    double delaySeconds = 0.0;
    std::function<void(SceneObject&)> action;

  protected:
    // Both fields are read at this moment, so callers can fill them in after AddBehaviour. That
    // works because the objects that carry cues in this scene are created switched off and cannot
    // activate before their cue is complete.
    void OnActivated() override {
        if (delaySeconds > 0.0) {
            // The wait needs a sequence; without a delay the action runs directly, as part of the
            // activation itself.
            StartSequence(RunLater());
        } else if (action) {
            action(Object());
        }
    }

  private:
    engine::Sequence RunLater() {
        co_await engine::WaitSeconds{delaySeconds};
        // An empty action is allowed and simply ends the sequence, as it does on the path without
        // a delay.
        if (action) {
            action(Object());
        }
    }
};

/// Scene glue: the pause action of any input source (a key, a gamepad button) presses the
/// pause button during play and the resume button while paused, as a player's finger would.
/// The game going to the background (the window losing focus, the page hidden) presses the
/// pause button too; coming back leaves the run paused.
class PauseOnAction : public engine::Behaviour {
  protected:
    void OnApplicationPaused(bool paused) override {
        if (paused) {
            // Buttons are found by their path of object names, so these strings must match the
            // names given in BuildCanvas, BuildHud and BuildResultPanels.
            engine::Press(GetEngine(), "Canvas/GameControls/btnPause");
        }
    }

    void OnFrameStep() override {
        if (!input::InputActions::Of(GetEngine()).WasPressed(input::MenuAction::Pause)) {
            return;
        }
        // Resume is tried first, and pause only when that press reports failure. One action thus
        // works both ways, and a successful resume is not followed by a pause in the same frame.
        if (!engine::Press(GetEngine(), "Canvas/pnlLevelPause/btnResume")) {
            engine::Press(GetEngine(), "Canvas/GameControls/btnPause");
        }
    }
};

/// A result or objective panel of play, closed until opened: over the whole screen, so that
/// while it is open the driving controls and the pause button under it take no clicks.
SceneObject& ScreenPanel(SceneObject& parent, std::string name, std::string title) {
    SceneObject& panel = ScreenWidget(parent, std::move(name), false);
    auto& background = panel.AddBehaviour<engine::Image>();
    background.color = {0.03f, 0.03f, 0.08f, 0.8f};
    background.blocksClicks = true;
    Label(panel, "Title", std::move(title), {0, -230}, {800, 90}, 64);
    return panel;
}

/// The catalogue's figures (0 to 1) as the car's driving: faster cars reach higher speeds,
/// quicker ones pull harder, better handling grips and steers more, a bigger boost lasts and
/// pushes longer.
void Tune(vehicle::CarController& car, const CarRecord& record) {
    // A record with 0.5 in every figure gets a top speed of 30 + 8 = 38, 50 with boost,
    // acceleration 5.5, grip 1.325, 35 degrees of steering, boost 100 and boost acceleration 7.
    // Even a speed of 0 leaves 30, one above kPoliceTopSpeed; lowering the base of 30 would break
    // that margin.
    car.maxSpeed = 30.0f + 16.0f * record.speed;
    // Derived from the line above, so maxSpeed has to be set first.
    car.boostMaxSpeed = car.maxSpeed + 12.0f;
    car.acceleration = 4.0f + 3.0f * record.acceleration;
    car.model.grip = 1.15f + 0.35f * record.handling;
    car.model.maxSteerDegrees = 30.0f + 10.0f * record.handling;
    car.boost = 50.0f + 100.0f * record.boost;
    car.boostAcceleration = 4.0f + 6.0f * record.boost;
}

void Place(SceneObject& object, GroundPose pose) {
    object.GetTransform().Position(pose.position);
    // The heading turns the object about the vertical only; pitch and roll are reset to zero.
    object.GetTransform().Euler({0, pose.heading, 0});
}

/// Builds the scene's objects and hands them to the manager and the overlay as it goes.
class GamePlaySceneBuilder {
  public:
    // The track is kept as a pointer and not copied, so it has to stay alive until Build()
    // returns. Null means there is no player track.
    GamePlaySceneBuilder(engine::Engine& engine, const LevelRecord* playerTrack)
        : engine_(engine), playerTrack_(playerTrack) {}

    // The order matters. The environments supply the lane networks and depot poses that traffic
    // and police are made from. The cars need the camera, the spawner and the finished list of
    // pursuers, because their cues capture them. The canvas comes last: it uses the win effect and
    // adds the score texts and the minimap to cars that already exist.
    void Build() {
        manager_ = &engine_.CreateObject("GamePlayManager").AddBehaviour<GamePlayManager>();
        manager_->CountDownTimer = kAdCountdownStart;
        BuildEnvironments();
        BuildLevels();
        BuildCamera();
        BuildTraffic();
        BuildPoliceCars();
        BuildCars();
        BuildEffects();
        BuildCanvas();
    }

  private:
    // ---- the world

    void BuildEnvironments() {
        // A player's track takes the place of free roam under the same object name, so everything
        // after this treats the two alike. Only the built-in place takes its origin from here; a
        // track carries its own in its record.
        const scenes::Place freeRoam =
            playerTrack_ ? BuildTrackPlace(engine_, "Environment_FreeMode", *playerTrack_)
                         : BuildFreeRoam(engine_, "Environment_FreeMode", kFreeModeOrigin);
        // This call also fills depot_ with the poses of the police cars, so it must run before
        // BuildPoliceCars. With an empty depot no police cars are made.
        const scenes::Place police =
            BuildPoliceCity(engine_, "Environment_PoliceMode", kPoliceModeOrigin, depot_);
        manager_->level_Object_FreeMode = *freeRoam.root;
        manager_->playerPositionFreeMode = *freeRoam.spawn;
        manager_->levelObject_PoliceMode = *police.root;
        manager_->playerPositionPoliceMode = *police.spawn;
        // BuildTraffic dereferences each of these pointers, so both places must provide a lane
        // network.
        laneNetworks_ = {freeRoam.lanes, police.lanes};
    }

    void BuildLevels() {
        SceneObject& levels = Create(engine_, "Levels");
        for (std::size_t i = 0; i < Levels().size(); ++i) {
            // The tracks go in by catalogue order, so that a level number picks the same level in
            // the manager's list as in Levels(). StartGhost also finds a level by its place,
            // counted from 1, in the object's name.
            manager_->Levels.emplace_back(BuildTrack(engine_, levels, Levels()[i], i));
        }
    }

    void BuildCamera() {
        // The rig carries the following behaviour and the pivot below it carries the lens. The
        // camera's height and downward angle are therefore local to the pivot and stay apart from
        // the rig's own movement.
        SceneObject& rig = Create(engine_, "MainCamera");
        camera_ = &rig.AddBehaviour<vehicle::FollowCamera>();
        // Half a second of travel ahead, and up to half as high again at top speed.
        camera_->lookAheadSeconds = 0.5f;
        // With half a second of look-ahead this limit is reached at 28 units a second (0.5 * 28 =
        // 14), which is below the top speed of even the slowest player car.
        camera_->largestLookAhead = 14.0f;
        camera_->risePerSpeed = 0.4f;
        SceneObject& pivot = Create(engine_, "Pivot", &rig);
        // Seen from above: the camera hangs over the car and looks straight down.
        pivot.GetTransform().LocalPosition({0, 32, 0});
        pivot.GetTransform().LocalEuler({90, 0, 0});
        auto& camera = pivot.AddBehaviour<engine::Camera>();
        camera.farClip = 600.0f;
        colorFilter_ = &pivot.AddBehaviour<engine::ColorFilter>();
        colorFilter_->color = {0.55f, 0.8f, 1.0f, 0.25f};
        // Starts off. There is one filter for the whole scene, and BuildCars hands it to the
        // NoseFX of every player car.
        colorFilter_->enabled = false;
        pivot.AddBehaviour<CullDistance>();
        camera_->pivot = pivot;
    }

    // Makes a pattern car, switched off, for the spawner's list. Whatever is set here has to hold
    // for copies too, so links between the car and its parts are made by a cue on activation and
    // not stored at build time.
    SceneObject& TrafficCar(SceneObject& parent, std::string name, float speed) {
        SceneObject& car = Create(engine_, std::move(name), &parent, false);
        car.Tag("Traffic");
        car.Layer(kTrafficLayer);
        car.AddBehaviour<engine::RigidBody>().Mass(1500.0f);
        car.AddBehaviour<engine::BoxCollider>().Size({2.2f, 2, 5});
        auto& driving = car.AddBehaviour<vehicle::CarController>();
        // The limit lies 5 above the cruising speed, which leaves the lane follower room to speed
        // up: the sedan cruises at 13 and can reach 18, the van cruises at 10 and can reach 15.
        driving.maxSpeed = speed + 5.0f;
        driving.acceleration = 3.0f;
        driving.boostEnabled = false;
        car.AddBehaviour<traffic::LaneFollower>().cruiseSpeed = speed;
        car.AddBehaviour<Traffic>();
        DressCar(car, CarLook::Traffic, engine::Color::White(), {2.2f, 5});
        SceneObject& edge = Create(engine_, "EdgeTrigger", &car);
        // This box is larger than the body's 2.2 by 5: it reaches 2.4 further on each side and 2
        // further at the front and back. A player car can therefore enter it by passing close,
        // without touching the traffic car.
        edge.AddBehaviour<engine::BoxCollider>().Size({7, 2, 9});
        edge.AddBehaviour<TriggerEvent>().tag = "Player";
        // A pointer captured here would still lead to the pattern car when the cue runs in a copy.
        // The action therefore starts from the object it is given and looks up that car's own
        // behaviour and trigger.
        car.AddBehaviour<SceneCue>().action = [](SceneObject& self) {
            auto* traffic = self.GetBehaviour<Traffic>();
            // Depends on the child's name set above; the result is used without a check, so the
            // two strings must change together.
            SceneObject* edgeTrigger = self.FindChild("EdgeTrigger");
            traffic->trigger = edgeTrigger;
            // The handler is assigned and not added, so a car that is switched off and on again
            // still reports each entry once.
            edgeTrigger->GetBehaviour<TriggerEvent>()->TriggerEnterEvent =
                Call(*traffic, &Traffic::ActivateTrigger);
        };
        return car;
    }

    void BuildTraffic() {
        SceneObject& traffic = Create(engine_, "Traffic");
        spawner_ = &traffic.AddBehaviour<traffic::TrafficSpawner>();
        traffic.AddBehaviour<DisableObjectsBasedOnMemory>()._TrafficSpawner = *spawner_;
        spawner_->trafficCars.emplace_back(TrafficCar(traffic, "TrafficCar_Sedan", 13.0f));
        spawner_->trafficCars.emplace_back(TrafficCar(traffic, "TrafficCar_Van", 10.0f));
        // The spawner gets the networks of both modes, free mode first.
        for (world::LaneNetwork* lanes : laneNetworks_) {
            spawner_->networks.emplace_back(*lanes);
        }
    }

    /// The translucent car of the level's best run, off until a run starts with one stored.
    void BuildGhost() {
        SceneObject& ghost = Create(engine_, "Ghost", nullptr, false);
        // The same 2 by 4.4 footprint the player cars are dressed with, so the ghost matches the
        // car it is raced against.
        ghost_ = &BuildGhostCar(ghost, {2, 4.4f});
    }

    /// In level mode, with the ghost shown in the settings and a best run stored for the
    /// level, the ghost drives that run beside `car` from the start.
    static void StartGhost(SceneObject& car, const Handle<GhostReplay>& ghost) {
        // Static, because it is called from a car's cue during play, when the builder no longer
        // exists. Everything it needs comes from its arguments and the stored preferences.
        engine::Preferences& prefs = car.GetEngine().Prefs();
        const int level = prefs.ReadInt("LEVEL_NUMBER", 0);
        // With nothing stored, the mode reads as 0 and no ghost drives, while the ghost setting
        // reads as 1, that is, shown. A stored level number outside the catalogue also ends here,
        // before it is used for a key or an object path.
        if (!ghost || prefs.ReadInt("MD", 0) != 1 || prefs.ReadInt(kGhostShownKey, 1) == 0 ||
            level < 0 || static_cast<std::size_t>(level) >= Levels().size()) {
            return;
        }
        RecordedRun run = DecodeRun(prefs.ReadText(GhostKey(level)));
        // Level numbers count from 0 and the object names from 1: level 0 starts at
        // "Levels/Level_1/SpawnPoint".
        const SceneObject* start =
            car.GetEngine().FindObject("Levels/Level_" + std::to_string(level + 1) + "/SpawnPoint");
        // An empty run is the ordinary case of a level without a stored best, so it ends quietly.
        if (run.empty() || start == nullptr) {
            return;
        }
        // The run is handed over before the object is switched on, so the ghost does not become
        // active without something to replay. The run is moved and must not be used after this
        // line.
        ghost->Start(car, start->GetTransform(), std::move(run));
        ghost->Object().SetSwitchedOn(true);
    }

    void BuildCars() {
        // Must come first: the cue of each car below takes a handle to the ghost.
        BuildGhost();
        SceneObject& vehicles = Create(engine_, "Vehicles");
        for (const CarRecord& record : Cars()) {
            // Every car of the catalogue is built, all switched off; the manager picks the one to
            // drive from its list.
            SceneObject& car = Create(engine_, std::string(record.name), &vehicles, false);
            car.Tag("Player");
            auto& body = car.AddBehaviour<engine::RigidBody>();
            body.Mass(1200.0f);
            body.AngularDamping(2.0f);
            car.AddBehaviour<engine::BoxCollider>().Size({2, 1.5f, 4.4f});

            auto& driving = car.AddBehaviour<vehicle::CarController>();
            // Set only on the player cars. Police and traffic use the same controller, but there a
            // Pursuit or a LaneFollower sits beside it.
            driving.readsInput = true;
            Tune(driving, record);
            driving.followCamera = *camera_;

            car.AddBehaviour<PlayerController>();
            car.AddBehaviour<PlayerCarSound>();
            // These are object tags: "Police" is the one set in BuildPoliceCars. Traffic cars
            // carry "Traffic", which is not listed.
            car.AddBehaviour<PlayerCollision>().tags = {"Barrier", "Police"};
            auto& noseFX = car.AddBehaviour<NoseFX>();
            for (const auto& [side, x] : {std::pair{"TrailLeft", -0.8f}, {"TrailRight", 0.8f}}) {
                SceneObject& trail = Create(engine_, side, &car);
                // The trails start at the rear edge of the 4.4 long body (half of it is 2.2) and
                // 0.2 inside each side of its width of 2.
                trail.GetTransform().LocalPosition({x, 0, -2.2f});
                auto& emitter = trail.AddBehaviour<engine::TrailEmitter>();
                emitter.emitting = false;
                // Taking the front paint requires a record with at least one; an empty list must
                // not get this far.
                emitter.color = record.paints.front();
                noseFX.trails.emplace_back(emitter);
            }
            noseFX.cameraColorFilter = *colorFilter_;
            driving.boostEffect = noseFX;
            // The body material the garage paints: the car plays in the paint chosen there.
            DressCar(car, CarLook::Player, record.paints.front(), {2, 4.4f},
                     CarBodyMaterial(manager_->Vahicles.size()));
            // Collected because the texts these scores write to do not exist yet; BuildDriftScore
            // connects them later.
            driftScores_.push_back(&car.AddBehaviour<DriftScore>());
            car.AddBehaviour<GhostRecorder>();
            car.AddBehaviour<vehicle::DriftDetector>().onDriftStep = [] {
                // The meter is looked up at each drift step. It is only created later, in
                // BuildHud, so there is nothing to capture here, and a step without a meter is
                // ignored.
                if (DriftController* meter = DriftController::Instance()) {
                    meter->StartDrifting();
                }
            };
            // The camera, the traffic and the police take up whichever car the manager
            // switches on.
            car.AddBehaviour<SceneCue>().action =
                [ghost = Handle<GhostReplay>(*ghost_)](SceneObject& self) {
                    // Kept as a cue of its own, since StartGhost returns early in several cases
                    // and must not keep the camera and the police from getting their target.
                    StartGhost(self, ghost);
                };
            // The handles are captured by value because the cue runs long after the builder is
            // gone. The list of pursuers is copied as it stands here, so police cars added after
            // BuildCars would not chase this car.
            car.AddBehaviour<SceneCue>().action = [camera = Handle<vehicle::FollowCamera>(*camera_),
                                                   spawner =
                                                       Handle<traffic::TrafficSpawner>(*spawner_),
                                                   police = pursuers_](SceneObject& self) {
                camera->target = self;
                spawner->player = self;
                for (const auto& pursuer : police) {
                    // Checked one by one, so a police car that no longer exists is skipped and the
                    // rest still get their target.
                    if (pursuer) {
                        pursuer->target = self;
                    }
                }
            };
            // Added last on purpose. While a car is being built the list's size equals its car
            // number, and CarBodyMaterial above relies on that: the first car sees 0, the second
            // 1. Adding the car earlier would give it the next car's material.
            manager_->Vahicles.emplace_back(car);
        }
    }

    void BuildPoliceCars() {
        SceneObject& police = Create(engine_, "PoliceCars");
        // One police car for each depot pose, so the depot decides how many there are. Names count
        // from 1.
        for (std::size_t i = 0; i < depot_.size(); ++i) {
            SceneObject& car = Create(engine_, "Police_" + std::to_string(i + 1), &police, false);
            car.Tag("Police");
            Place(car, depot_[i]);
            auto& body = car.AddBehaviour<engine::RigidBody>();
            body.Mass(1400.0f);
            car.AddBehaviour<engine::BoxCollider>().Size({2, 1.5f, 4.6f});
            auto& driving = car.AddBehaviour<vehicle::CarController>();
            driving.boostEnabled = false;
            driving.maxSpeed = kPoliceTopSpeed;
            // Player cars pull at 4 to 7 before boost, so only a record with an acceleration
            // figure below about 0.17 (4 + 3 * 0.17 = 4.5) is slower off the mark than the police.
            driving.acceleration = 4.5f;
            // The pursuer has no target yet; the cue of the player car that is switched on sets
            // it.
            pursuers_.emplace_back(car.AddBehaviour<vehicle::Pursuit>());
            car.AddBehaviour<engine::AudioSource>();
            auto& siren = car.AddBehaviour<PoliceCar>();
            siren.canPlaySound = true;
            siren.syrenSound = {"police_siren", 1.5};
            siren.lightDelayTime = 0.25f;
            // Red starts on and blue off, so the two lights begin in opposite states.
            siren.topLight = {Create(engine_, "LightRed", &car),
                              Create(engine_, "LightBlue", &car, false)};
            DressCar(car, CarLook::Police, engine::Color::White(), {2, 4.6f});
            manager_->AI_Cars.emplace_back(car);
        }
    }

    void BuildEffects() {
        // A holder that stays off, so the celebration only shows as the copy made on a win.
        SceneObject& effects = Create(engine_, "Effects", nullptr, false);
        SceneObject& burst = Create(engine_, "WinParticle", &effects);
        // The burst is created outside the canvas and not through Widget, so it has to be given
        // its own rectangle.
        burst.AddBehaviour<engine::UiRect>().size = {600, 600};
        auto& image = burst.AddBehaviour<engine::Image>();
        image.sprite = {"win_burst", {256, 256}};
        image.color = {1.0f, 0.85f, 0.2f, 0.9f};
        auto& grow = burst.AddBehaviour<engine::TweenAnimation>();
        // With a rectangle of 600 units the picture grows from 120 to 720 across in 0.6 seconds.
        // The OutBack ease runs a little past the final size and settles back to it.
        grow.fromScale = {0.2f, 0.2f, 1};
        grow.toScale = {1.2f, 1.2f, 1};
        grow.seconds = 0.6;
        grow.ease = engine::Ease::OutBack;
        winParticle_ = &burst;
    }

    // ---- the canvas

    void BuildCanvas() {
        SceneObject& canvas = Create(engine_, "Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        // Created before the widgets, since the buttons of the HUD and the panels are bound to its
        // methods.
        auto& ui = canvas.AddBehaviour<GamePlayUI>();
        canvas.AddBehaviour<PauseOnAction>();
        ui.cC_Camera = *camera_;
        ui.winParticle = *winParticle_;

        BuildHud(canvas, ui);
        BuildResultPanels(canvas, ui);
        BuildObjectivePanel(canvas);
        BuildInfoPopup(canvas);
    }

    void BuildHud(SceneObject& canvas, GamePlayUI& ui) {
        SceneObject& controls = ScreenWidget(canvas, "GameControls");
        // Zero scale hides the controls while the object itself stays on. They also go to the
        // Coundown in BuildCountIn, which brings them in when the count ends.
        controls.GetTransform().LocalScale({0, 0, 0});
        ButtonWidget(controls, "btnPause", "II", {800, -455},
                     Call(ui, &GamePlayUI::PauseButtonPressed), {180, kFingerUnits});
        BuildDrivingControls(controls);
        ui.GameControls = controls;

        // Below the banner in the middle of the top edge.
        SceneObject& meterObject = Widget(canvas, "DriftMeter", {0, -390}, {700, 70});
        meterObject.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.6f};
        auto& meter = meterObject.AddBehaviour<DriftController>();
        meter.driftTarget = kDriftTarget;
        auto& fill =
            Widget(meterObject, "filler", {0, -12}, {680, 30}).AddBehaviour<engine::Image>();
        fill.color = {0.2f, 0.85f, 1.0f, 1.0f};
        // Both bars start empty; the meter receives them below and sets them from then on.
        fill.FillAmount(0.0f);
        auto& damage =
            Widget(meterObject, "damageFiller", {0, 22}, {680, 14}).AddBehaviour<engine::Image>();
        damage.color = {0.9f, 0.15f, 0.1f, 1.0f};
        damage.FillAmount(0.0f);
        meter.filler = fill;
        meter.damageFiller = damage;

        // This step and the next reach back to the cars, so they need the drift scores, the
        // pursuers and the vehicle list complete.
        BuildDriftScore(canvas);
        BuildMinimap(canvas);

        engine::Text& clock = Label(canvas, "Timer", "00:00", {-820, -480}, {220, 70}, 48);
        clock.Object().AddBehaviour<Timer>().timerText = clock;

        // The badge starts off, and the manager is given only the text inside it.
        SceneObject& badge = Widget(canvas, "AdBadge", {780, -300}, {260, 80}, false);
        badge.AddBehaviour<engine::Image>().color = {0.1f, 0.1f, 0.1f, 0.8f};
        manager_->CountDownText = Label(badge, "CountDownText", "", {0, 0}, {240, 70}, 40);

        BuildCountIn(canvas, controls);

        SceneObject& edge = Widget(canvas, "EdgeScore", {0, -300}, {600, 100}, false);
        edge.AddBehaviour<engine::Text>().Content("EDGE SCORE!");
        // The message hides itself, so whoever shows it has only to switch it on. The cue runs on
        // every activation, so each new showing gets its full time.
        auto& hide = edge.AddBehaviour<SceneCue>();
        hide.delaySeconds = kEdgeScoreShownSeconds;
        hide.action = [](SceneObject& self) { self.SetSwitchedOn(false); };
        ui.edgScoreObj = edge;
    }

    /// The drift points beside the meter, and the banner of a long drift under the top one.
    void BuildDriftScore(SceneObject& canvas) {
        SceneObject& board = Widget(canvas, "DriftScore", {470, -390}, {220, 70});
        board.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.6f};
        engine::Text& points = Label(board, "Points", "0", {-20, 0}, {170, 60}, 40);
        engine::Text& combo = Label(board, "Combo", "x1", {80, 0}, {60, 60}, 28);
        combo.color = {1.0f, 0.8f, 0.1f, 1.0f};
        SceneObject& banner = Widget(canvas, "LongDrift", {0, -210}, {600, 90}, false);
        banner.AddBehaviour<engine::Text>().Content("LONG DRIFT!");
        banner.GetBehaviour<engine::Text>()->color = {1.0f, 0.8f, 0.1f, 1.0f};
        auto& hide = banner.AddBehaviour<SceneCue>();
        hide.delaySeconds = kEdgeScoreShownSeconds;
        hide.action = [](SceneObject& self) { self.SetSwitchedOn(false); };
        // All cars share one board and one banner. This works because only the car that is
        // switched on is being played; the others keep the same references unused.
        for (DriftScore* score : driftScores_) {
            score->pointsText = points;
            score->comboText = combo;
            score->longDriftBanner = banner;
        }
    }

    /// The map in the corner under the clock, with the guide arrow below it.
    void BuildMinimap(SceneObject& canvas) {
        SceneObject& map = Widget(canvas, "Minimap", {-800, -250}, {230, 230});
        map.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.55f};
        auto& minimap = map.AddBehaviour<Minimap>();
        // The map follows the police objects themselves, so it takes the owner of each pursuer and
        // not the pursuer.
        for (const auto& pursuer : pursuers_) {
            minimap.police.emplace_back(pursuer->Object());
        }
        SceneObject& arrow = Widget(canvas, "GuideArrow", {-800, -70}, {70, 90}, false);
        auto& picture = arrow.AddBehaviour<engine::Image>();
        picture.sprite = {"arrow", {70, 90}};
        picture.color = {1.0f, 0.8f, 0.1f, 1.0f};
        minimap.guideArrow = arrow;
        // Added here and not in BuildCars because the minimap did not exist then. The cars are
        // still switched off, so this further cue is in place before the first activation and the
        // map learns of the chosen car in time.
        for (const auto& car : manager_->Vahicles) {
            car->AddBehaviour<SceneCue>().action =
                [map = Handle<Minimap>(minimap)](SceneObject& self) {
                    if (map) {
                        map->player = self;
                    }
                };
        }
    }

    /// The run's drift score and the player's bests on a result panel under its buttons,
    /// "NEW BEST" under them.
    void BuildRunResult(SceneObject& panel, bool finished) {
        auto& result = panel.AddBehaviour<RunResult>();
        // Tells the two result panels apart: true for a completed level, false for a failed one.
        result.finished = finished;
        // A new best time keeps its run as the level's ghost.
        result.onNewBestTime = [](engine::Engine& engine, int mode, int level) {
            // The recorder is searched for when the result is known, since this callback is set up
            // without knowing which car will be driven. Nothing is stored outside level mode,
            // which is mode 1.
            if (const GhostRecorder* recorder = engine.FindFirst<GhostRecorder>();
                recorder != nullptr && mode == 1) {
                // StartGhost reads the same key back through DecodeRun, so the key and the text
                // format must stay the same on both sides. The new run replaces the stored one.
                engine.Prefs().WriteText(GhostKey(level), EncodeRun(recorder->Run()));
            }
        };
        result.scoreText = Label(panel, "DriftScoreTotal", "", {0, 300}, {800, 50}, 36);
        result.bestText = Label(panel, "PersonalBest", "", {0, 350}, {800, 50}, 32);
        engine::Text& newBest = Label(panel, "NewBest", "NEW BEST", {0, 410}, {400, 60}, 44);
        newBest.color = {1.0f, 0.8f, 0.1f, 1.0f};
        // Hidden until a run earns it; the result keeps the object so that it can switch it on.
        newBest.Object().SetSwitchedOn(false);
        result.newBest = newBest.Object();
    }

    /// The count-in shown when play begins: 3, 2, 1, then the controls come in.
    void BuildCountIn(SceneObject& canvas, SceneObject& controls) {
        // Starts off and goes to the manager, whose switching it on sets off every cue below at
        // once: the count, the delayed end and, where it applies, the drift hint.
        SceneObject& counting = Widget(canvas, "Counting", {0, 0}, {400, 240}, false);
        auto& number = counting.AddBehaviour<engine::Text>();
        number.size = 160;
        auto& coundown = counting.AddBehaviour<Coundown>();
        coundown.controllerUI = controls;
        coundown.counterPnl = counting;
        counting.AddBehaviour<SceneCue>().action = [](SceneObject& self) {
            engine::Tweens::Of(self.GetEngine())
                .Count(*self.GetBehaviour<engine::Text>(), kCountInSeconds, 0.0, kCountInSeconds,
                       engine::Ease::Linear, [](double left) {
                           // Rounding up shows each number for a full second: 2.4 seconds left
                           // reads "3" and 2.0 reads "2". Cutting off the fraction would show "3"
                           // only for an instant and "0" for the whole last second.
                           return left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left)))
                                             : std::string("GO!");
                       });
        };
        // A second cue, as each one holds a single delay and action. Its delay equals the length
        // of the count, so the controls come in just as the text turns to "GO!".
        auto& go = counting.AddBehaviour<SceneCue>();
        go.delaySeconds = kCountInSeconds;
        go.action = [](SceneObject& self) { self.GetBehaviour<Coundown>()->ActivateUI(); };
        manager_->Counting = counting;
        BuildDriftHint(canvas, counting);
    }

    /// Once, as the first level's count-in starts: how to drift, under the count.
    void BuildDriftHint(SceneObject& canvas, SceneObject& counting) {
        SceneObject& hint = Widget(canvas, "DriftHint", {0, 200}, {1100, 150}, false);
        hint.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.75f};
        Label(hint, "Text", "TO DRIFT: STEER INTO THE TURN AND HOLD DRIFT (SPACE)", {0, -25},
              {1060, 60}, 38);
        Label(hint, "More", "let go to straighten up, and keep the slide going from turn to turn",
              {0, 35}, {1060, 50}, 28);
        auto& hide = hint.AddBehaviour<SceneCue>();
        // The hint is switched on together with the 3-second count, so it stays for about 2
        // seconds of actual driving.
        hide.delaySeconds = kHintShownSeconds;
        hide.action = [](SceneObject& self) { self.SetSwitchedOn(false); };
        // The cue sits on the count and not on the hint: the hint is switched off, so a cue of its
        // own could not be what turns it on.
        counting.AddBehaviour<SceneCue>().action =
            [hint = Handle<SceneObject>(hint)](SceneObject& self) {
                engine::Preferences& prefs = self.GetEngine().Prefs();
                // Level mode and level number 0 are both required, as the stored level number may
                // still be 0 in other modes.
                if (hint && prefs.ReadInt("MD", 0) == 1 && prefs.ReadInt("LEVEL_NUMBER", 0) == 0 &&
                    prefs.ReadInt(kDriftHintKey, 0) == 0) {
                    // Written as soon as the hint is shown, so restarting the level during the
                    // count does not bring it up again.
                    prefs.WriteInt(kDriftHintKey, 1);
                    hint->SetSwitchedOn(true);
                }
            };
    }

    /// A hold button placed from a corner of the screen (`corner` 0 or 1 on each axis) by
    /// `fromCorner`, its centre's offset in canvas units.
    vehicle::HoldButton& HoldWidget(SceneObject& parent, std::string name, std::string caption,
                                    Vec2 corner, Vec2 fromCorner, vehicle::TouchAction action) {
        SceneObject& widget = Widget(parent, std::move(name), fromCorner, {200, 200});
        auto* rect = widget.GetBehaviour<engine::UiRect>();
        // Both anchors go to the same point, so the button keeps its size and its offset is
        // measured from that corner on any screen shape. For the corner {1, 1} and the offset
        // {-150, -150}, a 200-unit button ends 50 units from the right and bottom edges.
        rect->anchorFrom = rect->anchorTo = corner;
        auto& image = widget.AddBehaviour<engine::Image>();
        image.color = {1.0f, 1.0f, 1.0f, 0.35f};
        auto& button = widget.AddBehaviour<vehicle::HoldButton>();
        button.action = action;
        button.faceImage = image;
        Label(widget, "Label", std::move(caption), {0, 0}, {190, 80}, 36);
        return button;
    }

    /// The on-screen driving controls, in reach of the thumbs: steering buttons or a
    /// steering wheel (as the steering mode asks) in the bottom-left corner; the gas pedal
    /// beside the brake in the bottom-right corner, boost and handbrake above them.
    void BuildDrivingControls(SceneObject& controls) {
        using vehicle::TouchAction;
        // Corners are shares of the screen with y running downward, so a y of 1 is the bottom
        // edge. Offsets from it are therefore negative to move up.
        const Vec2 left{0, 1}, right{1, 1};
        auto& touch = controls.AddBehaviour<vehicle::TouchDriving>();
        // The steering buttons get a parent of their own, so they can be hidden for another
        // steering mode while the pedals stay.
        SceneObject& steer = ScreenWidget(controls, "SteerButtons");
        // Neighbouring centres are 230 units apart and the buttons 200 wide, which leaves a gap of
        // 30 between them.
        touch.buttons = {
            HoldWidget(steer, "btnLeft", "<", left, {150, -150}, TouchAction::SteerLeft),
            HoldWidget(steer, "btnRight", ">", left, {380, -150}, TouchAction::SteerRight),
            HoldWidget(controls, "btnGas", "GAS", right, {-150, -150}, TouchAction::Throttle),
            HoldWidget(controls, "btnBrake", "BRAKE", right, {-380, -150}, TouchAction::Brake),
            HoldWidget(controls, "btnBoost", "NOS", right, {-150, -380}, TouchAction::Boost),
            HoldWidget(controls, "btnHandbrake", "DRIFT", right, {-380, -380},
                       TouchAction::Handbrake),
        };
        touch.steerButtons = steer;
        // Covers about the same stretch as the two steering buttons it stands in for: 60 to 480
        // units from the left edge, against their 50 to 480.
        SceneObject& wheel = Widget(controls, "SteeringWheel", {270, -150}, {420, 200});
        wheel.GetBehaviour<engine::UiRect>()->anchorFrom =
            wheel.GetBehaviour<engine::UiRect>()->anchorTo = left;
        auto& wheelImage = wheel.AddBehaviour<engine::Image>();
        wheelImage.color = {1.0f, 1.0f, 1.0f, 0.35f};
        auto& slider = wheel.AddBehaviour<engine::Slider>();
        slider.faceImage = wheelImage;
        slider.SetValueQuietly(0.5f);
        touch.steeringWheel = slider;
        touch.tiltLostNotice = Label(controls, "TiltLost", "NO TILT SENSOR: STEER WITH THE BUTTONS",
                                     {0, 300}, {1000, 60}, 36)
                                   .Object();
        touch.tiltLostNotice->SetSwitchedOn(false);
    }

    void BuildResultPanels(SceneObject& canvas, GamePlayUI& ui) {
        // The home and restart actions are made once and given to all three panels, so they behave
        // the same on each.
        const auto home = Call(ui, &GamePlayUI::HomeButtonPressed);
        const auto restart = Call(ui, &GamePlayUI::ResetButtonPressed);

        SceneObject& complete = ScreenPanel(canvas, "pnlLevelComplete", "LEVEL COMPLETE");
        // The button also goes on a list of the manager's, so the manager can reach it without
        // searching the canvas. The skip button below is treated the same way.
        manager_->btnNext.emplace_back(ButtonWidget(complete, "btnNext", "NEXT", {0, -100},
                                                    Call(ui, &GamePlayUI::NextButtonPressed))
                                           .Object());
        ButtonWidget(complete, "btnDoubleReward", "2X REWARD", {0, 45},
                     Call(ui, &GamePlayUI::DoubleReward));
        ButtonWidget(complete, "btnRestart", "RESTART", {-180, 190}, restart);
        ButtonWidget(complete, "btnHome", "HOME", {180, 190}, home);
        BuildRunResult(complete, true);
        ui.pnlLevelComplete = complete;

        SceneObject& fail = ScreenPanel(canvas, "pnlLevelFail", "LEVEL FAILED");
        // Left empty here, because the reason is known only when a run fails.
        ui.failReason = Label(fail, "Reason", "", {0, -150}, {900, 60}, 40);
        manager_->btnSkip.emplace_back(
            ButtonWidget(fail, "btnSkip", "SKIP LEVEL", {0, -40}, Call(ui, &GamePlayUI::SkipLevel))
                .Object());
        ButtonWidget(fail, "btnRestart", "RESTART", {-180, 160}, restart);
        ButtonWidget(fail, "btnHome", "HOME", {180, 160}, home);
        BuildRunResult(fail, false);
        ui.pnlLevelFail = fail;

        // No skip on the pause panel: the next level waits for game time, which stands still
        // while paused, so a skip paid there would only happen after a resume.
        SceneObject& pause = ScreenPanel(canvas, "pnlLevelPause", "PAUSED");
        ButtonWidget(pause, "btnResume", "RESUME", {0, -80},
                     Call(ui, &GamePlayUI::ResumeButtonPressed));
        ButtonWidget(pause, "btnRestart", "RESTART", {-180, 160}, restart);
        ButtonWidget(pause, "btnHome", "HOME", {180, 160}, home);
        ui.pnlLevelPause = pause;
    }

    void BuildObjectivePanel(SceneObject& canvas) {
        SceneObject& panel = ScreenPanel(canvas, "Objective_Panel", "OBJECTIVE");
        // Unlike the result panels, which belong to GamePlayUI, this one and its buttons are
        // handed to the manager.
        manager_->Objective_Panel = panel;
        manager_->Objective_Text = Label(panel, "Objective_Text", "", {0, -40}, {820, 220}, 40);
        // Skip first (behind an interstitial); the close button replaces it after 8 s.
        manager_->Skip_button = ButtonWidget(panel, "Skip_button", "SKIP", {0, 180},
                                             Call(*manager_, &GamePlayManager::SkipObjectiveVideo))
                                    .Object();
        manager_->Cancel_Objective =
            ButtonWidget(panel, "Cancel_Objective", "X", {390, -260},
                         Call(*manager_, &GamePlayManager::cancelClicked), {140, 140}, false)
                .Object();
    }

    void BuildInfoPopup(SceneObject& canvas) {
        // The holder stays on and only the panel below it starts off. The InfoPopup behaviour is
        // thus active and able to open a panel that is hidden.
        SceneObject& holder = Create(engine_, "InfoPopup", &canvas);
        auto& popup = holder.AddBehaviour<InfoPopup>();
        SceneObject& panel = Widget(holder, "popupPnl", {0, 0}, {800, 300}, false);
        auto& background = panel.AddBehaviour<engine::Image>();
        background.color = {0.1f, 0.1f, 0.15f, 0.95f};
        background.blocksClicks = true;
        popup.inftoText = Label(panel, "inftoText", "", {0, -40}, {760, 120}, 44);
        popup.popupPnl = panel;
        // The handle is captured by value, since the button is pressed long after this function
        // and its local references are gone.
        ButtonWidget(panel, "btnClose", "OK", {0, 90},
                     [panel = Handle<SceneObject>(panel)] { panel->SetSwitchedOn(false); });
    }

    engine::Engine& engine_;
    const LevelRecord* playerTrack_;
    // The builder does not own what these pointers lead to; the objects belong to the scene. Each
    // is null until its step in Build() has run, and later steps use it without a check.
    GamePlayManager* manager_ = nullptr;
    vehicle::FollowCamera* camera_ = nullptr;
    engine::ColorFilter* colorFilter_ = nullptr;
    traffic::TrafficSpawner* spawner_ = nullptr;
    std::vector<world::LaneNetwork*> laneNetworks_;
    // Filled by BuildPoliceCity and read by BuildPoliceCars.
    std::vector<GroundPose> depot_;
    // Kept as handles and not as plain pointers because the cars' cues carry copies of them into
    // play.
    std::vector<Handle<vehicle::Pursuit>> pursuers_;
    std::vector<DriftScore*> driftScores_;
    GhostReplay* ghost_ = nullptr;
    SceneObject* winParticle_ = nullptr;
};

}  // namespace

void BuildGamePlayScene(engine::Engine& engine, const LevelRecord* playerTrack) {
    // The builder is a temporary that ends with this statement. Whatever must last into play has
    // to be held by scene objects or captured by value, and no callback may keep the builder's own
    // address.
    GamePlaySceneBuilder(engine, playerTrack).Build();
}

}  // namespace scenes

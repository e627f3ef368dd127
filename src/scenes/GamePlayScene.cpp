#include "scenes/GamePlayScene.h"

#include "gameplay/ArrowOff.h"
#include "gameplay/Coundown.h"
#include "gameplay/CullDistance.h"
#include "gameplay/DisableObjectsBasedOnMemory.h"
#include "gameplay/DriftController.h"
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
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/timing/Tween.h"
#include "platform/engine/timing/TweenAnimation.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/CarArt.h"
#include "scenes/Catalogue.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Layers with short drawing distances (see CullDistance): traffic fades at 230 units, the
// arena walls at 300 and the guide arrows at 100.
constexpr int kTrafficLayer = 13;
constexpr int kBarrierLayer = 15;
constexpr int kGuideLayer = 18;

constexpr GroundPose kFreeModeSpawn{{0, 0, 0}, 0};
constexpr GroundPose kPoliceModeSpawn{{0, 0, 3000}, 0};
constexpr float kFreeArenaHalfSize = 400.0f;
constexpr float kPoliceArenaHalfSize = 500.0f;
constexpr float kDriftTarget = 10.0f;
constexpr float kAdCountdownStart = 60.0f;
constexpr double kCountInSeconds = 3.0;
constexpr double kEdgeScoreShownSeconds = 1.5;

/// Scene glue: runs an action on its own object each time the object becomes active,
/// `delaySeconds` of game time later when that is above 0. Acting on its own object keeps
/// the binding right in copies of the object, such as the traffic cars.
class SceneCue : public engine::Behaviour {
  public:
    double delaySeconds = 0.0;
    std::function<void(SceneObject&)> action;

  protected:
    void OnActivated() override {
        if (delaySeconds > 0.0) {
            StartSequence(RunLater());
        } else if (action) {
            action(Object());
        }
    }

  private:
    engine::Sequence RunLater() {
        co_await engine::WaitSeconds{delaySeconds};
        if (action) {
            action(Object());
        }
    }
};

/// The drift detection of a car: while the car slides sideways fast enough it calls the drift
/// meter's drift step once per 0.1 s of sliding, so the meter fills with time spent drifting.
class DriftDetector : public engine::Behaviour {
  public:
    /// Sideways speed, in units per second, from which the car counts as drifting.
    float slideSpeed = 3.0f;
    /// Seconds of drifting per drift step.
    float stepSeconds = 0.1f;

  protected:
    void OnFixedStep() override {
        auto* body = Object().GetBehaviour<engine::RigidBody>();
        DriftController* meter = DriftController::Instance();
        if (body == nullptr || meter == nullptr) {
            return;
        }
        const Vec3 velocity = body->Velocity();
        const Vec3 right = GetTransform().Right();
        const float sideways = velocity.x * right.x + velocity.z * right.z;
        if (std::abs(sideways) < slideSpeed) {
            return;
        }
        drifted_ += GetEngine().DeltaTime();
        for (; drifted_ >= stepSeconds; drifted_ -= stepSeconds) {
            meter->StartDrifting();
        }
    }

  private:
    float drifted_ = 0.0f;
};

template <class T>
std::function<void()> Call(T& target, void (T::*operation)()) {
    return [target = Handle<T>(target), operation] {
        if (T* t = target.Get()) {
            (t->*operation)();
        }
    };
}

/// Halfway from a level's start to its finish.
Vec3 Midway(const LevelRecord& level) {
    return (level.spawn.position + level.finish.position) * 0.5f;
}

void Place(SceneObject& object, GroundPose pose) {
    object.GetTransform().Position(pose.position);
    object.GetTransform().Euler({0, pose.heading, 0});
}

/// Builds the scene's objects and hands them to the manager and the overlay as it goes.
class GamePlaySceneBuilder {
  public:
    explicit GamePlaySceneBuilder(engine::Engine& engine) : engine_(engine) {}

    void Build() {
        manager_ = &engine_.CreateObject("GamePlayManager").AddBehaviour<GamePlayManager>();
        manager_->CountDownTimer = kAdCountdownStart;
        BuildEnvironments();
        BuildLevels();
        BuildCamera();
        BuildTraffic();
        BuildCars();
        BuildPoliceCars();
        BuildEffects();
        BuildCanvas();
    }

  private:
    SceneObject& Create(std::string name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject& object = engine_.CreateObject(std::move(name), parent);
        object.SetActive(active);
        return object;
    }

    // ---- the world

    void Wall(SceneObject& parent, std::string name, Vec3 position, Vec3 size) {
        SceneObject& wall = Create(std::move(name), &parent);
        wall.Tag("Barrier");
        wall.Layer(kBarrierLayer);
        wall.GetTransform().Position(position);
        wall.AddBehaviour<engine::BoxCollider>().Size(size);
    }

    /// A square arena of walls around the mode's spawn point, which it holds.
    SceneObject& Arena(std::string name, GroundPose spawn, float halfSize) {
        SceneObject& arena = Create(std::move(name), nullptr, false);
        const Vec3 c = spawn.position;
        const float length = 2 * halfSize;
        Wall(arena, "WallNorth", c + Vec3{0, 0, halfSize}, {length, 2, 2});
        Wall(arena, "WallSouth", c + Vec3{0, 0, -halfSize}, {length, 2, 2});
        Wall(arena, "WallEast", c + Vec3{halfSize, 0, 0}, {2, 2, length});
        Wall(arena, "WallWest", c + Vec3{-halfSize, 0, 0}, {2, 2, length});
        Wall(arena, "Block", c + Vec3{halfSize / 2, 0, halfSize / 2}, {30, 2, 30});
        Place(Create("SpawnPoint", &arena), spawn);
        return arena;
    }

    void BuildEnvironments() {
        SceneObject& freeRoam = Arena("Environment_FreeMode", kFreeModeSpawn, kFreeArenaHalfSize);
        SceneObject& police =
            Arena("Environment_PoliceMode", kPoliceModeSpawn, kPoliceArenaHalfSize);
        manager_->level_Object_FreeMode = freeRoam;
        manager_->playerPositionFreeMode = freeRoam.FindChild("SpawnPoint");
        manager_->levelObject_PoliceMode = police;
        manager_->playerPositionPoliceMode = police.FindChild("SpawnPoint");
    }

    void BuildLevels() {
        SceneObject& levels = Create("Levels");
        for (std::size_t i = 0; i < Levels().size(); ++i) {
            const LevelRecord& record = Levels()[i];
            SceneObject& levelObject = Create("Level_" + std::to_string(i + 1), &levels, false);
            auto& level = levelObject.AddBehaviour<Level>();
            SceneObject& spawn = Create("SpawnPoint", &levelObject);
            Place(spawn, record.spawn);
            level.playerPosition = spawn;

            SceneObject& finish = Create("Finish", &levelObject);
            finish.Tag("Finished");
            Place(finish, record.finish);
            auto& zone = finish.AddBehaviour<engine::BoxCollider>();
            zone.Size(record.finishSize);
            zone.IsTrigger(true);
            auto& line = finish.AddBehaviour<engine::SpriteRenderer>();
            line.sprite = {"finish_line", {record.finishSize.x * 100, record.finishSize.z * 100}};

            SceneObject& arrow = Create("GuideArrow", &levelObject);
            arrow.Layer(kGuideLayer);
            Place(arrow, {Midway(record), record.spawn.heading});
            auto& gate = arrow.AddBehaviour<engine::BoxCollider>();
            gate.Size({12, 2, 2});
            gate.IsTrigger(true);
            arrow.AddBehaviour<ArrowOff>();
            arrow.AddBehaviour<engine::SpriteRenderer>().sprite = {"arrow", {400, 400}};
            manager_->Levels.emplace_back(level);
        }
    }

    void BuildCamera() {
        SceneObject& rig = Create("MainCamera");
        camera_ = &rig.AddBehaviour<vehicle::FollowCamera>();
        SceneObject& pivot = Create("Pivot", &rig);
        // Seen from above: the camera hangs over the car and looks straight down.
        pivot.GetTransform().LocalPosition({0, 32, 0});
        pivot.GetTransform().LocalEuler({90, 0, 0});
        auto& camera = pivot.AddBehaviour<engine::Camera>();
        camera.farClip = 600.0f;
        colorFilter_ = &pivot.AddBehaviour<engine::ColorFilter>();
        colorFilter_->color = {0.55f, 0.8f, 1.0f, 0.25f};
        colorFilter_->enabled = false;
        pivot.AddBehaviour<CullDistance>();
        camera_->pivot = pivot;
    }

    SceneObject& TrafficCar(SceneObject& parent, std::string name, float speed) {
        SceneObject& car = Create(std::move(name), &parent, false);
        car.Tag("Traffic");
        car.Layer(kTrafficLayer);
        car.AddBehaviour<engine::RigidBody>().Mass(1500.0f);
        car.AddBehaviour<engine::BoxCollider>().Size({2.2f, 2, 5});
        auto& driving = car.AddBehaviour<vehicle::CarController>();
        driving.throttleInput = 0.4f;
        driving.maxSpeed = speed;
        driving.boostEnabled = false;
        car.AddBehaviour<Traffic>();
        DressCar(car, CarLook::Traffic, engine::Color::White(), {2.2f, 5});
        SceneObject& edge = Create("EdgeTrigger", &car);
        edge.AddBehaviour<engine::BoxCollider>().Size({7, 2, 9});
        edge.AddBehaviour<TriggerEvent>().tag = "Player";
        car.AddBehaviour<SceneCue>().action = [](SceneObject& self) {
            auto* traffic = self.GetBehaviour<Traffic>();
            SceneObject* edgeTrigger = self.FindChild("EdgeTrigger");
            traffic->trigger = edgeTrigger;
            edgeTrigger->GetBehaviour<TriggerEvent>()->TriggerEnterEvent =
                Call(*traffic, &Traffic::ActivateTrigger);
        };
        return car;
    }

    void Lane(SceneObject& parent, Vec3 position, float heading) {
        Place(Create("Lane_" + std::to_string(parent.ChildCount()), &parent), {position, heading});
    }

    void BuildTraffic() {
        SceneObject& traffic = Create("Traffic");
        spawner_ = &traffic.AddBehaviour<traffic::TrafficSpawner>();
        traffic.AddBehaviour<DisableObjectsBasedOnMemory>()._TrafficSpawner = *spawner_;
        spawner_->trafficCars.emplace_back(TrafficCar(traffic, "TrafficCar_Sedan", 14.0f));
        spawner_->trafficCars.emplace_back(TrafficCar(traffic, "TrafficCar_Van", 10.0f));

        SceneObject& lanes = Create("Lanes", &traffic);
        // Rings of lanes in both arenas, clear of the spawn points, and two lanes beside
        // every level's track.
        for (const GroundPose centre : {kFreeModeSpawn, kPoliceModeSpawn}) {
            for (int k = 0; k < 8; ++k) {
                const float angle = static_cast<float>(k) * 45.0f;
                const float radians = angle * std::numbers::pi_v<float> / 180.0f;
                Lane(lanes, centre.position + Vec3{std::sin(radians), 0, std::cos(radians)} * 150,
                     angle + 90.0f);
            }
        }
        for (const LevelRecord& level : Levels()) {
            const float heading = level.spawn.heading;
            const Vec3 aside = engine::Quat::FromEuler({0, heading, 0}).Rotate({15, 0, 0});
            Lane(lanes, Midway(level) - aside, heading);
            Lane(lanes, Midway(level) + aside, heading + 180.0f);
        }
        for (std::size_t i = 0; i < lanes.ChildCount(); ++i) {
            spawner_->spawnPoints.emplace_back(lanes.Child(i));
        }
    }

    void BuildCars() {
        SceneObject& vehicles = Create("Vehicles");
        for (const CarRecord& record : Cars()) {
            SceneObject& car = Create(std::string(record.name), &vehicles, false);
            car.Tag("Player");
            auto& body = car.AddBehaviour<engine::RigidBody>();
            body.Mass(1200.0f);
            body.AngularDamping(2.0f);
            car.AddBehaviour<engine::BoxCollider>().Size({2, 1.5f, 4.4f});

            auto& driving = car.AddBehaviour<vehicle::CarController>();
            driving.maxSpeed = 25.0f + 20.0f * record.speed;
            driving.boostMaxSpeed = driving.maxSpeed + 15.0f;
            driving.acceleration = 8.0f + 10.0f * record.acceleration;
            driving.turnRate = 90.0f + 60.0f * record.handling;
            driving.grip = 1.5f + 3.0f * record.handling;
            driving.boost = 50.0f + 100.0f * record.boost;
            driving.followCamera = *camera_;

            car.AddBehaviour<PlayerController>();
            car.AddBehaviour<PlayerCollision>().tags = {"Barrier", "Police"};
            auto& noseFX = car.AddBehaviour<NoseFX>();
            for (const auto& [side, x] : {std::pair{"TrailLeft", -0.8f}, {"TrailRight", 0.8f}}) {
                SceneObject& trail = Create(side, &car);
                trail.GetTransform().LocalPosition({x, 0, -2.2f});
                auto& emitter = trail.AddBehaviour<engine::TrailEmitter>();
                emitter.emitting = false;
                emitter.color = record.paints.front();
                noseFX.trails.emplace_back(emitter);
            }
            noseFX.cameraColorFilter = *colorFilter_;
            driving.boostEffect = noseFX;
            car.AddBehaviour<DriftDetector>();
            DressCar(car, CarLook::Player, record.paints.front(), {2, 4.4f});
            // The camera and the traffic take up whichever car the manager switches on.
            car.AddBehaviour<SceneCue>().action =
                [camera = Handle<vehicle::FollowCamera>(*camera_),
                 spawner = Handle<traffic::TrafficSpawner>(*spawner_)](SceneObject& self) {
                    camera->target = self;
                    spawner->player = self;
                };
            manager_->Vahicles.emplace_back(car);
        }
    }

    void BuildPoliceCars() {
        SceneObject& police = Create("PoliceCars");
        for (int i = 0; i < 3; ++i) {
            SceneObject& car = Create("Police_" + std::to_string(i + 1), &police, false);
            car.Tag("Police");
            car.GetTransform().Position(kPoliceModeSpawn.position +
                                        Vec3{i == 1 ? 8.0f : -8.0f, 0, -40.0f - 15.0f * i});
            car.AddBehaviour<engine::RigidBody>().Mass(1400.0f);
            car.AddBehaviour<engine::BoxCollider>().Size({2, 1.5f, 4.6f});
            car.AddBehaviour<vehicle::CarController>().boostEnabled = false;
            car.AddBehaviour<engine::AudioSource>();
            auto& siren = car.AddBehaviour<PoliceCar>();
            siren.canPlaySound = true;
            siren.syrenSound = {"police_siren", 1.5};
            siren.lightDelayTime = 0.25f;
            siren.topLight = {Create("LightRed", &car), Create("LightBlue", &car, false)};
            DressCar(car, CarLook::Police, engine::Color::White(), {2, 4.6f});
            manager_->AI_Cars.emplace_back(car);
        }
    }

    void BuildEffects() {
        // A holder that stays off, so the celebration only shows as the copy made on a win.
        SceneObject& effects = Create("Effects", nullptr, false);
        SceneObject& burst = Create("WinParticle", &effects);
        burst.AddBehaviour<engine::UiRect>().size = {600, 600};
        auto& image = burst.AddBehaviour<engine::Image>();
        image.sprite = {"win_burst", {256, 256}};
        image.color = {1.0f, 0.85f, 0.2f, 0.9f};
        auto& grow = burst.AddBehaviour<engine::TweenAnimation>();
        grow.fromScale = {0.2f, 0.2f, 1};
        grow.toScale = {1.2f, 1.2f, 1};
        grow.seconds = 0.6;
        grow.ease = engine::Ease::OutBack;
        winParticle_ = &burst;
    }

    // ---- the canvas

    SceneObject& Widget(SceneObject& parent, std::string name, Vec2 position, Vec2 size,
                        bool active = true) {
        SceneObject& widget = Create(std::move(name), &parent, active);
        auto& rect = widget.AddBehaviour<engine::UiRect>();
        rect.offset = position;
        rect.size = size;
        return widget;
    }

    engine::Text& Label(SceneObject& parent, std::string name, std::string content, Vec2 position,
                        Vec2 size, int fontSize) {
        auto& text = Widget(parent, std::move(name), position, size).AddBehaviour<engine::Text>();
        text.Content(std::move(content));
        text.size = fontSize;
        return text;
    }

    SceneObject& Panel(SceneObject& parent, std::string name, std::string title) {
        SceneObject& panel = Widget(parent, std::move(name), {0, 0}, {900, 640}, false);
        auto& background = panel.AddBehaviour<engine::Image>();
        background.color = {0.05f, 0.05f, 0.1f, 0.85f};
        background.blocksClicks = true;
        Label(panel, "Title", std::move(title), {0, -230}, {800, 90}, 64);
        return panel;
    }

    SceneObject& ButtonWidget(SceneObject& parent, std::string name, std::string caption,
                              Vec2 position, std::function<void()> action, bool active = true) {
        SceneObject& widget = Widget(parent, std::move(name), position, {320, 90}, active);
        auto& image = widget.AddBehaviour<engine::Image>();
        image.color = {0.95f, 0.55f, 0.1f, 1.0f};
        auto& button = widget.AddBehaviour<engine::Button>();
        button.targetImage = image;
        button.clicked.AddPersistent(std::move(action));
        Label(widget, "Label", std::move(caption), {0, 0}, {300, 80}, 36);
        return widget;
    }

    void BuildCanvas() {
        SceneObject& canvas = Create("Canvas");
        canvas.AddBehaviour<engine::Canvas>();
        auto& ui = canvas.AddBehaviour<GamePlayUI>();
        ui.cC_Camera = *camera_;
        ui.winParticle = *winParticle_;

        BuildHud(canvas, ui);
        BuildResultPanels(canvas, ui);
        BuildObjectivePanel(canvas);
        BuildInfoPopup(canvas);
    }

    void BuildHud(SceneObject& canvas, GamePlayUI& ui) {
        SceneObject& controls = Widget(canvas, "GameControls", {0, 0}, {1920, 1080});
        controls.GetTransform().LocalScale({0, 0, 0});
        ButtonWidget(controls, "btnPause", "II", {780, -480},
                     Call(ui, &GamePlayUI::PauseButtonPressed));
        ui.GameControls = controls;

        SceneObject& meterObject = Widget(canvas, "DriftMeter", {0, -470}, {700, 70});
        meterObject.AddBehaviour<engine::Image>().color = {0.05f, 0.05f, 0.1f, 0.6f};
        auto& meter = meterObject.AddBehaviour<DriftController>();
        meter.driftTarget = kDriftTarget;
        auto& fill =
            Widget(meterObject, "filler", {0, -12}, {680, 30}).AddBehaviour<engine::Image>();
        fill.color = {0.2f, 0.85f, 1.0f, 1.0f};
        fill.FillAmount(0.0f);
        auto& damage =
            Widget(meterObject, "damageFiller", {0, 22}, {680, 14}).AddBehaviour<engine::Image>();
        damage.color = {0.9f, 0.15f, 0.1f, 1.0f};
        damage.FillAmount(0.0f);
        meter.filler = fill;
        meter.damageFiller = damage;

        engine::Text& clock = Label(canvas, "Timer", "00:00", {-820, -480}, {220, 70}, 48);
        clock.Object().AddBehaviour<Timer>().timerText = clock;

        SceneObject& badge = Widget(canvas, "AdBadge", {780, -360}, {260, 80}, false);
        badge.AddBehaviour<engine::Image>().color = {0.1f, 0.1f, 0.1f, 0.8f};
        manager_->CountDownText = Label(badge, "CountDownText", "", {0, 0}, {240, 70}, 40);

        BuildCountIn(canvas, controls);

        SceneObject& edge = Widget(canvas, "EdgeScore", {0, -300}, {600, 100}, false);
        edge.AddBehaviour<engine::Text>().Content("EDGE SCORE!");
        auto& hide = edge.AddBehaviour<SceneCue>();
        hide.delaySeconds = kEdgeScoreShownSeconds;
        hide.action = [](SceneObject& self) { self.SetActive(false); };
        ui.edgScoreObj = edge;
    }

    /// The count-in shown when play begins: 3, 2, 1, then the controls come in.
    void BuildCountIn(SceneObject& canvas, SceneObject& controls) {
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
                           return left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left)))
                                             : std::string("GO!");
                       });
        };
        auto& go = counting.AddBehaviour<SceneCue>();
        go.delaySeconds = kCountInSeconds;
        go.action = [](SceneObject& self) { self.GetBehaviour<Coundown>()->ActivateUI(); };
        manager_->Counting = counting;
    }

    void BuildResultPanels(SceneObject& canvas, GamePlayUI& ui) {
        const auto home = Call(ui, &GamePlayUI::HomeButtonPressed);
        const auto restart = Call(ui, &GamePlayUI::ResetButtonPressed);

        SceneObject& complete = Panel(canvas, "pnlLevelComplete", "LEVEL COMPLETE");
        manager_->btnNext.emplace_back(ButtonWidget(complete, "btnNext", "NEXT", {0, -80},
                                                    Call(ui, &GamePlayUI::NextButtonPressed)));
        ButtonWidget(complete, "btnDoubleReward", "2X REWARD", {0, 30},
                     Call(ui, &GamePlayUI::DoubleReward));
        ButtonWidget(complete, "btnRestart", "RESTART", {-180, 160}, restart);
        ButtonWidget(complete, "btnHome", "HOME", {180, 160}, home);
        ui.pnlLevelComplete = complete;

        SceneObject& fail = Panel(canvas, "pnlLevelFail", "LEVEL FAILED");
        manager_->btnSkip.emplace_back(ButtonWidget(fail, "btnSkip", "SKIP LEVEL", {0, -40},
                                                    Call(ui, &GamePlayUI::SkipLevel)));
        ButtonWidget(fail, "btnRestart", "RESTART", {-180, 160}, restart);
        ButtonWidget(fail, "btnHome", "HOME", {180, 160}, home);
        ui.pnlLevelFail = fail;

        // No skip on the pause panel: the next level waits for game time, which stands still
        // while paused, so a skip paid there would only happen after a resume.
        SceneObject& pause = Panel(canvas, "pnlLevelPause", "PAUSED");
        ButtonWidget(pause, "btnResume", "RESUME", {0, -80},
                     Call(ui, &GamePlayUI::ResumeButtonPressed));
        ButtonWidget(pause, "btnRestart", "RESTART", {-180, 160}, restart);
        ButtonWidget(pause, "btnHome", "HOME", {180, 160}, home);
        ui.pnlLevelPause = pause;
    }

    void BuildObjectivePanel(SceneObject& canvas) {
        SceneObject& panel = Panel(canvas, "Objective_Panel", "OBJECTIVE");
        manager_->Objective_Panel = panel;
        manager_->Objective_Text = Label(panel, "Objective_Text", "", {0, -40}, {820, 220}, 40);
        // Skip first (behind an interstitial); the close button replaces it after 8 s.
        manager_->Skip_button = ButtonWidget(panel, "Skip_button", "SKIP", {0, 180},
                                             Call(*manager_, &GamePlayManager::SkipObjectiveVideo));
        manager_->Cancel_Objective =
            ButtonWidget(panel, "Cancel_Objective", "X", {390, -260},
                         Call(*manager_, &GamePlayManager::cancelClicked), false);
    }

    void BuildInfoPopup(SceneObject& canvas) {
        SceneObject& holder = Create("InfoPopup", &canvas);
        auto& popup = holder.AddBehaviour<InfoPopup>();
        SceneObject& panel = Widget(holder, "popupPnl", {0, 0}, {800, 300}, false);
        auto& background = panel.AddBehaviour<engine::Image>();
        background.color = {0.1f, 0.1f, 0.15f, 0.95f};
        background.blocksClicks = true;
        popup.inftoText = Label(panel, "inftoText", "", {0, -40}, {760, 120}, 44);
        popup.popupPnl = panel;
        ButtonWidget(panel, "btnClose", "OK", {0, 90},
                     [panel = Handle<SceneObject>(panel)] { panel->SetActive(false); });
    }

    engine::Engine& engine_;
    GamePlayManager* manager_ = nullptr;
    vehicle::FollowCamera* camera_ = nullptr;
    engine::ColorFilter* colorFilter_ = nullptr;
    traffic::TrafficSpawner* spawner_ = nullptr;
    SceneObject* winParticle_ = nullptr;
};

}  // namespace

void BuildGamePlayScene(engine::Engine& engine) {
    GamePlaySceneBuilder(engine).Build();
}

}  // namespace scenes

#include "app/front/GameSound.h"

#include "gameplay/PlayerController.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/CarController.h"
#include "profile/CONSTANTS.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {

// A speed lost this fast within one frame is a crash (metres per second).
constexpr float kCrashSpeedDrop = 4.0f;
// Sideways sliding from which the tyres squeal (metres per second).
constexpr float kSquealSlide = 3.0f;
// Music plays at this share until the player sets its slider.
constexpr float kDefaultMusic = 0.5f;

}  // namespace

GameSound::GameSound(engine::Engine& engine, Mixer& mixer) : engine_(engine), mixer_(mixer) {
    engine::UiPointers::Of(engine).playerClicked.AddListener(
        [this] { mixer_.Play(Voice::Click, engine::Audio::Of(engine_).Volume()); }, this);
}

GameSound::~GameSound() {
    if (engine::Engine::HasCurrent()) {
        engine::UiPointers::Of(engine_).playerClicked.RemoveListenersOf(this);
    }
}

std::optional<float> GameSound::Feed() {
    engine::Audio& audio = engine::Audio::Of(engine_);
    const float volume = audio.Volume();
    mixer_.SetSounds(audio.Sounding());
    const bool musicSet = engine_.Prefs().HasKey(CONSTANTS::MUSIC);
    mixer_.SetMusicVolume(musicSet ? engine_.Prefs().GetFloat(CONSTANTS::MUSIC) : kDefaultMusic);

    const PlayerController* player = engine_.FindFirst<PlayerController>();
    const auto* body =
        player != nullptr ? player->Object().GetBehaviour<engine::RigidBody>() : nullptr;
    const auto* car =
        player != nullptr ? player->Object().GetBehaviour<vehicle::CarController>() : nullptr;
    // No car: no engine note. Play stopped (paused, objective shown): the engine idles.
    if (body == nullptr || car == nullptr || engine_.TimeScale() == 0.0f) {
        mixer_.SetEngine(0, 0, body != nullptr && car != nullptr ? volume * 0.5f : 0.0f);
        mixer_.SetSqueal(0);
        lastSpeed_.reset();
        return std::nullopt;
    }
    const engine::Vec3 v = body->Velocity();
    const float speed = std::hypot(v.x, v.z);
    const engine::Vec3 right = player->GetTransform().Right();
    const float slide = std::abs(v.x * right.x + v.z * right.z);
    const float throttle =
        std::max(std::abs(car->throttleInput), input::InputActions::Of(engine_).Driving().throttle);
    mixer_.SetEngine(speed / std::max(car->boostMaxSpeed, 1.0f), throttle, volume);
    mixer_.SetSqueal(std::clamp((slide - kSquealSlide) / 8.0f, 0.0f, 1.0f) * volume);
    std::optional<float> crash;
    if (lastSpeed_ && *lastSpeed_ - speed > kCrashSpeedDrop) {
        crash = std::clamp((*lastSpeed_ - speed) / 15.0f, 0.2f, 1.0f);
        mixer_.Play(Voice::Crash, *crash * volume);
    }
    lastSpeed_ = speed;
    return crash;
}

}  // namespace front

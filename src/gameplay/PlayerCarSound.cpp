/*
 * Turns the car's motion into the engine audio's car settings, rewritten as a whole each frame.
 * The body supplies the velocity, the controller the top speed and throttle. The previous frame's
 * speed is kept to notice a crash, and is forgotten when play stops or the object is switched off.
 */
#include "gameplay/PlayerCarSound.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace {

// A speed lost this fast within one frame is a crash (metres per second).
constexpr float kCrashSpeedDrop = 4.0f;
// Sideways sliding from which the tyres squeal (metres per second).
constexpr float kSquealSlide = 3.0f;

}  // namespace

void PlayerCarSound::OnFrameStep() {
    engine::Audio& audio = engine::Audio::Of(GetEngine());
    const float volume = audio.Volume();
    const auto* body = body_.On(Object());
    const auto* car = car_.On(Object());
    if (body == nullptr || car == nullptr) {
        audio.car = {};
        return;
    }
    if (GetEngine().TimeScale() == 0.0f) {
        audio.car = {.engineVolume = volume * 0.5f};
        // Forgotten so that the first frame after a stop has nothing to compare with and cannot
        // count as a crash.
        lastSpeed_.reset();
        return;
    }
    const engine::Vec3 v = body->Velocity();
    const float speed = std::hypot(v.x, v.z);
    const engine::Vec3 right = GetTransform().Right();
    // The share of the ground velocity along the car's right side, without its sign, so sliding
    // left or right counts alike.
    const float slide = std::abs(v.x * right.x + v.z * right.z);
    const float throttle = std::max(std::abs(car->throttleInput),
                                    input::InputActions::Of(GetEngine()).Driving().throttle);
    audio.car = {.speedShare = speed / std::max(car->boostMaxSpeed, 1.0f),
                 .throttle = throttle,
                 .engineVolume = volume,
                 .squeal = std::clamp((slide - kSquealSlide) / 8.0f, 0.0f, 1.0f) * volume};
    if (lastSpeed_ && *lastSpeed_ - speed > kCrashSpeedDrop) {
        // Losing 7.5 in one frame gives 0.5, and 15 or more gives full strength.
        const float strength = std::clamp((*lastSpeed_ - speed) / 15.0f, 0.2f, 1.0f);
        audio.Crash(strength);
        audio.Rumble(strength);
    }
    lastSpeed_ = speed;
}

void PlayerCarSound::OnDeactivated() {
    engine::Audio::Of(GetEngine()).car = {};
    lastSpeed_.reset();
}

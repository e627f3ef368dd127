/*
 * Records what a car is asked at each physics step, turns that record into compact text and back,
 * and plays it through a second, translucent car. GhostRecorder fills a RecordedRun, and EncodeRun
 * and DecodeRun carry it through text bit for bit, because a small difference in an input could
 * lead the replay along another path. BuildGhostCar prepares the object before GhostReplay::Start,
 * which copies the tuning into the body and car controller it finds there.
 */
#include "scenes/Ghost.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

namespace scenes {

namespace {

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Compares bits instead of values, so 0.0f and -0.0f count as different steps and a merged run
// decodes to exactly what was recorded.
bool SameStep(const input::DrivingActions& a, const input::DrivingActions& b) {
    return Bits(a.throttle) == Bits(b.throttle) && Bits(a.brake) == Bits(b.brake) &&
           Bits(a.steer) == Bits(b.steer) && a.handbrake == b.handbrake && a.boost == b.boost;
}

// The body and the car controller are handled separately: if either object lacks one, that half is
// skipped. The ghost gets the same inputs as the recorded car, so a tuning value left out here
// would make it move differently.
void CopyTuning(const engine::SceneObject& from, engine::SceneObject& to) {
    const auto* body = from.GetBehaviour<engine::RigidBody>();
    auto* copyBody = to.GetBehaviour<engine::RigidBody>();
    if (body != nullptr && copyBody != nullptr) {
        copyBody->Mass(body->Mass());
        copyBody->AngularDamping(body->AngularDamping());
        copyBody->LinearDamping(body->LinearDamping());
    }
    const auto* car = from.GetBehaviour<vehicle::CarController>();
    auto* driving = to.GetBehaviour<vehicle::CarController>();
    if (car != nullptr && driving != nullptr) {
        driving->boostEnabled = car->boostEnabled;
        driving->boost = car->boost;
        driving->boostUsePerSecond = car->boostUsePerSecond;
        driving->acceleration = car->acceleration;
        driving->boostAcceleration = car->boostAcceleration;
        driving->maxSpeed = car->maxSpeed;
        driving->boostMaxSpeed = car->boostMaxSpeed;
        driving->model = car->model;
    }
}

}  // namespace

// One line per run of equal steps: "count throttle brake steer flags", the numbers as the
// hexadecimal bits of their floats.
std::string EncodeRun(const RecordedRun& run) {
    std::string text;
    for (std::size_t i = 0; i < run.size();) {
        std::size_t count = 1;
        // Steps are compared with the first of their run. 120 steps of full throttle alone become
        // the one line "78 3f800000 0 0 0", as 120 is 78 in hexadecimal.
        while (i + count < run.size() && SameStep(run[i + count], run[i])) {
            ++count;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%zx %x %x %x %d\n", count, Bits(run[i].throttle),
                      Bits(run[i].brake), Bits(run[i].steer),
                      (run[i].handbrake ? 1 : 0) | (run[i].boost ? 2 : 0));
        text += line;
        i += count;
    }
    return text;
}

RecordedRun DecodeRun(std::string_view text) {
    RecordedRun run;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    const char* at = copy.c_str();
    while (*at != '\0') {
        std::size_t count = 0;
        unsigned throttle = 0, brake = 0, steer = 0;
        int flags = 0, used = 0;
        // %n stores the characters read without adding to the 5 results, and `at` advances by it.
        // One malformed line, or a count above 1000000, also discards the steps decoded before it.
        if (std::sscanf(at, "%zx %x %x %x %d\n%n", &count, &throttle, &brake, &steer, &flags,
                        &used) != 5 ||
            used == 0 || count > 1000000) {
            return {};
        }
        const input::DrivingActions step{FromBits(throttle), FromBits(brake), FromBits(steer),
                                         (flags & 1) != 0, (flags & 2) != 0};
        run.insert(run.end(), count, step);
        at += used;
    }
    return run;
}

std::string GhostKey(int level) {
    return "ghost.mode1.level" + std::to_string(level);
}

void GhostRecorder::OnFixedStep() {
    run_.push_back(input::InputActions::Of(GetEngine()).Driving());
}

void GhostReplay::Start(const engine::SceneObject& car, const engine::Transform& start,
                        RecordedRun run) {
    CopyTuning(car, Object());
    GetTransform().Position(start.Position());
    GetTransform().Rotation(start.Rotation());
    run_ = std::move(run);
    step_ = 0;
}

void GhostReplay::OnFixedStep() {
    auto* driving = driving_.On(Object());
    // A run of three steps feeds steps 0, 1 and 2, and the fourth call switches the object off. An
    // empty run ends on the first call.
    if (!Replaying() || driving == nullptr) {
        Object().SetSwitchedOn(false);
        return;
    }
    // As a car reading the input actions takes them.
    const input::DrivingActions& step = run_[step_++];
    driving->throttleInput = step.throttle;
    driving->brakeInput = step.brake;
    driving->steerInput = step.steer;
    driving->handbrakeInput = step.handbrake;
    driving->boostInput = step.boost ? 1.0f : 0.0f;
}

GhostReplay& BuildGhostCar(engine::SceneObject& object, engine::Vec2 size) {
    auto& replay = object.AddBehaviour<GhostReplay>();
    auto& rigidBody = object.AddBehaviour<engine::RigidBody>();
    rigidBody.wallsOnly = true;
    object.AddBehaviour<engine::BoxCollider>().Size({size.x, 1.5f, size.y});
    object.AddBehaviour<vehicle::CarController>();
    auto& body = object.AddBehaviour<engine::ShapeRenderer>();
    // Points are relative to the centre: a size of 2 by 4 gives a body from -1 to 1 and -2 to 2,
    // with the windscreen from 0.2 to 0.9 along its length.
    const float x = size.x / 2.0f, z = size.y / 2.0f;
    body.Points({{-x, -z}, {x, -z}, {x, z}, {-x, z}});
    body.color = {0.85f, 0.95f, 1.0f, 0.4f};
    body.drawOrder = 1;
    engine::SceneObject& glass = object.GetEngine().CreateObject("Windscreen", &object);
    auto& screen = glass.AddBehaviour<engine::ShapeRenderer>();
    screen.Points({{-x * 0.8f, z * 0.1f},
                   {x * 0.8f, z * 0.1f},
                   {x * 0.7f, z * 0.45f},
                   {-x * 0.7f, z * 0.45f}});
    screen.color = {0.2f, 0.3f, 0.4f, 0.4f};
    screen.drawOrder = 2;
    return replay;
}

}  // namespace scenes

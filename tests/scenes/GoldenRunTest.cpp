#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/compat/Platform.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/input/InputActions.h"
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"

namespace {

// The hash of the car's state after the scripted lap below on level 0, one per platform: the
// browser build's C library rounds sines differently in the last bits. A change to the car
// model, the track, the physics or the frame loop changes them. When such a change is meant,
// run this test on each platform, read the new value from its failure message and put it here.
constexpr std::uint64_t kGoldenNative = 0xc5372b37eea6c32dull;
constexpr std::uint64_t kGoldenBrowser = 0x02cbde0038802fc2ull;
constexpr std::uint64_t kGolden = compat::kBrowser ? kGoldenBrowser : kGoldenNative;

std::uint64_t Mix(std::uint64_t hash, float value) {
    // FNV-1a over the bits of the value.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

/// Level 0 with car 0, the objective closed and the count-in over, then 25 s of a fixed
/// sequence of inputs on the bot's input source; the hash of where the car ends.
std::uint64_t ScriptedRun(std::uint32_t seed) {
    engine::Engine engine({.preferencesFile = {}, .randomSeed = seed});
    scenes::RegisterScenes(engine.Scenes());
    engine.Prefs().WriteInt("MD", 1);
    engine.Prefs().WriteInt("LEVEL_NUMBER", 0);
    engine.Prefs().WriteInt("CAR_NAME", 0);
    engine.OpenScene("GamePlay");
    engine.StepFrame(1.0 / 60.0);
    EXPECT_TRUE(engine::Press(engine, "Canvas/Objective_Panel/Skip_button"));
    input::DrivingActions& bot = input::InputActions::Of(engine).From(input::Source::Bot);
    for (int frame = 0; frame < 60 * 28; ++frame) {
        const int second = frame / 60;
        bot = {};
        if (second >= 3) {
            bot.throttle = second % 7 == 6 ? 0.0f : 1.0f;
            bot.brake = second % 7 == 6 ? 0.6f : 0.0f;
            bot.steer = second % 5 < 2 ? 0.0f : (second % 2 == 0 ? 0.7f : -0.4f);
            bot.handbrake = second % 9 == 4;
            bot.boost = second % 11 == 8;
        }
        engine.StepFrame(1.0 / 60.0);
    }
    const engine::SceneObject& car =
        *engine.FindObject("Vehicles/" + std::string(scenes::Cars()[0].name));
    const auto& body = *car.GetBehaviour<engine::RigidBody>();
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const engine::Vec3 at = car.GetTransform().Position();
    const engine::Quat turn = car.GetTransform().Rotation();
    const engine::Vec3 velocity = body.Velocity();
    for (const float value : {at.x, at.z, turn.w, turn.x, turn.y, turn.z, velocity.x, velocity.z,
                              body.AngularVelocity()}) {
        hash = Mix(hash, value);
    }
    return hash;
}

TEST(Scenes, ScriptedLapOfLevelZeroEndsInTheStoredState) {
    const std::uint64_t first = ScriptedRun(12345u);
    EXPECT_EQ(first, ScriptedRun(12345u)) << "the same seed and inputs gave another run";
    EXPECT_EQ(first, kGolden) << "the car's final state hashes to 0x" << std::hex << first
                              << "; if the change of driving is meant, store it in kGolden";
}

}  // namespace

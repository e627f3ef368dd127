#include "app/front/SoundSynth.h"

#include "app/front/GameSound.h"
#include "gameplay/PlayerController.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/input/InputActions.h"
#include "support/FreeDriveScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The loudness of one second of the engine note at `volume`, after its level has settled.
double EngineNoteLoudness(float volume) {
    front::Mixer mixer;
    mixer.SetMusicVolume(0.0f);
    mixer.SetEngine(0.5f, 1.0f, volume);
    std::vector<float> samples(front::kSampleRate);
    mixer.Mix(samples.data(), static_cast<int>(samples.size()));  // settling
    mixer.Mix(samples.data(), static_cast<int>(samples.size()));
    double sum = 0;
    for (const float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(DesktopSound, EngineNoteIsHeardAndFollowsTheVolume) {
    const double full = EngineNoteLoudness(1.0f);
    const double half = EngineNoteLoudness(0.5f);
    EXPECT_GT(full, 0.05);
    EXPECT_NEAR(half / full, 0.5, 0.02);
    EXPECT_EQ(EngineNoteLoudness(0.0f), 0.0);
}

TEST(DesktopSound, ClipsPlayTheirSynthesizedSound) {
    struct Case {
        const char* clip;
        front::Voice voice;
    };
    for (const Case c : {Case{"police_siren", front::Voice::Siren},
                         {"coin_chime", front::Voice::Coin},
                         {"wheel_tick", front::Voice::Tick},
                         {"button_click", front::Voice::Click},
                         {"music_loop", front::Voice::Music},
                         {"something_else", front::Voice::Blip}}) {
        EXPECT_EQ(front::VoiceFor(c.clip), c.voice) << c.clip;
    }
    front::Mixer mixer;
    mixer.SetSounds({{1, {"police_siren", 1.5}, 0.8f, true}});
    std::vector<float> samples(4800);
    mixer.Mix(samples.data(), static_cast<int>(samples.size()));
    EXPECT_NE(samples[2400], 0.0f);
    mixer.SetSounds({{1, {"police_siren", 1.5}, 0.0f, true}});
    mixer.Mix(samples.data(), static_cast<int>(samples.size()));
    for (const float s : samples) {
        ASSERT_EQ(s, 0.0f);
    }
}

}  // namespace

namespace {

TEST(DesktopSound, ThePlayersSlideAndCrashReachTheMixerAndThePadsOnce) {
    testsupport::FreeDriveScene scene(vehicle::MobileController::TouchScreen);
    front::Mixer mixer;
    front::GameSound sound(scene.engine, mixer);
    engine::Audio& audio = engine::Audio::Of(scene.engine);
    const PlayerController* player = scene.engine.FindFirst<PlayerController>();
    ASSERT_NE(player, nullptr);
    auto* body = player->Object().GetBehaviour<engine::RigidBody>();
    EXPECT_EQ(sound.Feed(), 0.0f);

    // Full throttle, then a hard turn with the handbrake: the note rises, the tyres squeal;
    // no crash.
    auto& bot = input::InputActions::Of(scene.engine).From(input::Source::Bot);
    bot = {.throttle = 1.0f};
    float squeal = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 100) {
            bot = {.throttle = 1.0f, .steer = 1.0f, .handbrake = true};
        }
        scene.engine.StepFrame(0.02);
        squeal = std::max(squeal, audio.car.squeal);
        ASSERT_EQ(sound.Feed(), 0.0f) << frame;
    }
    EXPECT_GT(squeal, 0.1f);
    EXPECT_GT(audio.car.speedShare, 0.1f);
    EXPECT_GT(audio.car.engineVolume, 0.0f);

    // Stopped dead within a frame: a crash, heard and felt once, as strong as the speed lost.
    const float before = std::hypot(body->Velocity().x, body->Velocity().z);
    body->Velocity({0, 0, 0});
    scene.engine.StepFrame(0.02);
    const float rumble = sound.Feed();
    EXPECT_NEAR(rumble, std::clamp(before / 15.0f, 0.2f, 1.0f), 0.1f);
    EXPECT_GT(rumble, 0.2f);
    EXPECT_EQ(sound.Feed(), 0.0f);

    // Play stopped: the engine idles at half the volume; no car: silence.
    scene.engine.TimeScale(0.0f);
    scene.engine.StepFrame(0.02);
    EXPECT_EQ(audio.car.speedShare, 0.0f);
    EXPECT_FLOAT_EQ(audio.car.engineVolume, audio.Volume() * 0.5f);
    player->Object().SetSwitchedOn(false);
    scene.engine.StepFrame(0.02);
    EXPECT_EQ(audio.car.engineVolume, 0.0f);
}

}  // namespace

#include "app/front/SoundSynth.h"

#include <gtest/gtest.h>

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

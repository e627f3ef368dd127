/*
 * Checks when sounds start, end and fall silent, and how loud they are, by stepping game time by
 * hand. The tests start clips and one-shots on a source, let frames pass, then read the outcome
 * from the source itself and from the engine's list of what is sounding. The clip lengths set the
 * frame counts, at 60 frames to a second.
 */
#include "platform/engine/media/Audio.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/Recorder.h"

namespace enginetest {
namespace {

class Audio : public EngineTest {
  protected:
    engine::Audio& audio = engine::Audio::Of(engine);
    engine::AudioSource& source =
        engine.CreateObject("PoliceCar").AddBehaviour<engine::AudioSource>();
    const engine::AudioClip siren{"siren", 0.5};
    const engine::AudioClip tick{"ting", 0.1};
};

TEST_F(Audio, ClipThatDoesNotLoopEndsAfterItsLengthInGameTime) {
    source.clip = siren;
    source.Play();
    engine.StepFrame(0.25);
    EXPECT_TRUE(source.IsPlaying());
    // With game time at a standstill the 120 frames use up none of the clip, so 0.25 s of the
    // siren is still left afterwards.
    engine.TimeScale(0.0f);
    Frames(120);
    EXPECT_TRUE(source.IsPlaying());
    engine.TimeScale(1.0f);
    Frames(14);  // 0.483 s
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);  // 0.5 s
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Sounding().empty());

    source.Play();  // again from the beginning
    engine.StepFrame(0.25);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, LoopingClipPlaysUntilStopped) {
    source.clip = siren;
    source.Play();
    // The flag counts while the clip runs, not just at the moment of Play: 600 frames are 10 s,
    // twenty times the siren's length.
    source.loop = true;  // set right after starting, as the siren does
    Frames(600);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(audio.Sounding().size(), 1u);
    EXPECT_EQ(audio.Sounding()[0].clip, siren);
    EXPECT_TRUE(audio.Sounding()[0].loop);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Sounding().empty());
}

TEST_F(Audio, ClipThatRanOutStaysOverWhenLoopIsTurnedOnLater) {
    source.clip = tick;
    source.Play();
    Frames(12);
    // The 0.1 s clip was over after 6 of the 12 frames, and the flag must not bring it back.
    source.loop = true;
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, OneShotsPlayOverTheClipAndAreCountedApart) {
    source.PlayOneShot(tick);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 1u);
    source.clip = siren;
    source.Play();  // the one-shot carries on
    source.PlayOneShot(tick);
    EXPECT_EQ(source.OneShotCount(), 2u);
    // Two one-shots and the clip, each with an entry of its own.
    EXPECT_EQ(audio.Sounding().size(), 3u);
    Frames(6);  // 0.1 s
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(tick);
    // Stop ends one-shots too, not just the clip.
    source.Stop();
    EXPECT_EQ(source.OneShotCount(), 0u);
}

TEST_F(Audio, SourcesFallSilentWhenHiddenOrRemoved) {
    engine::AudioSource& other = engine.CreateObject("Wheel").AddBehaviour<engine::AudioSource>();
    source.clip = siren;
    source.loop = true;
    source.Play();
    other.clip = siren;
    other.loop = true;
    other.Play();
    source.Object().SetSwitchedOn(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // an inactive source stays silent
    EXPECT_FALSE(source.IsPlaying());
    other.Object().Remove();
    engine.StepFrame(0.1);
    EXPECT_TRUE(audio.Sounding().empty());
}

TEST_F(Audio, GlobalVolumeIsKeptWithinRangeAndScalesEverySound) {
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {2.0f, 1.0f}};
    for (const auto& [set, kept] : cases) {
        audio.Volume(set);
        EXPECT_EQ(audio.Volume(), kept) << set;
    }
    // Global and source volume multiply: 0.5 * 0.8 = 0.4.
    audio.Volume(0.5f);
    source.volume = 0.8f;
    source.PlayOneShot(tick);
    ASSERT_EQ(audio.Sounding().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Sounding()[0].volume, 0.4f);
    EXPECT_FALSE(audio.Sounding()[0].loop);
}

}  // namespace
}  // namespace enginetest

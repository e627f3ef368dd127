#pragma once

#include "platform/engine/media/Audio.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace front {

inline constexpr int kSampleRate = 48000;

/// The sounds the game makes, synthesized once at start-up (no sound files).
enum class Voice { Squeal, Crash, Siren, Click, Tick, Coin, Music, Blip, Count };

/// Which sound plays a clip of the game, from words in its identifier ("police_siren" is the
/// siren, "coin_chime" the coin); any other clip is a short blip.
Voice VoiceFor(std::string_view clipId);

/// Mixes what the game sounds into mono samples: the clips its audio sources play, an engine
/// note whose pitch and loudness follow the player's speed and throttle, tyre squeal, crash
/// thuds, UI clicks and the music loop. The main thread sets what sounds; the audio thread
/// calls Mix().
class Mixer {
  public:
    Mixer();

    // ---- main thread
    /// The sounds the engine's audio sources play now (their volumes include the global one).
    void SetSounds(std::vector<engine::Sound> sounds);
    /// Engine note: `speed` and `throttle` from 0 to 1; `volume` 0 silences it.
    void SetEngine(float speed, float throttle, float volume);
    /// Tyre squeal loudness, 0 to 1 (already scaled by the volume).
    void SetSqueal(float loudness);
    void SetMusicVolume(float volume) { musicVolume_.store(volume); }
    /// Plays a synthesized sound once at `volume`.
    void Play(Voice voice, float volume);

    // ---- audio thread
    void Mix(float* out, int frames);

    const std::vector<float>& Samples(Voice voice) const {
        return bank_[static_cast<std::size_t>(voice)];
    }

  private:
    struct Shot {
        Voice voice;
        float volume;
        std::size_t position = 0;
    };

    std::array<std::vector<float>, static_cast<std::size_t>(Voice::Count)> bank_;

    std::mutex mutex_;  // guards sounds_ and queued_
    std::vector<engine::Sound> sounds_;
    std::vector<Shot> queued_;
    std::atomic<float> engineSpeed_{0}, engineThrottle_{0}, engineVolume_{0};
    std::atomic<float> squeal_{0}, musicVolume_{0};

    // Audio thread only.
    std::unordered_map<std::uint64_t, std::size_t> positions_;
    std::vector<engine::Sound> mixing_;
    std::vector<Shot> shots_;
    double enginePhase_ = 0, squealPhase_ = 0;
    float engineLevel_ = 0, squealLevel_ = 0;
    std::size_t musicPosition_ = 0;
    std::uint32_t noise_ = 22222u;
};

}  // namespace front

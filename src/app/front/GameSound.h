#pragma once

#include "app/front/SoundSynth.h"
#include "platform/engine/core/Engine.h"

#include <optional>

namespace front {

/// Feeds the mixer from the game each frame: the clips the audio sources play, the music at
/// its stored share, the player's engine note, tyre squeal while the car slides and a crash
/// thud when it loses speed at once; the click of a control the player presses.
class GameSound {
  public:
    GameSound(engine::Engine& engine, Mixer& mixer);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    /// Feeds one stepped frame; returns the strength (0.2 to 1) of a crash in it, if any.
    std::optional<float> Feed();

  private:
    engine::Engine& engine_;
    Mixer& mixer_;
    // The player's speed the frame before, while the car drives.
    std::optional<float> lastSpeed_;
};

}  // namespace front

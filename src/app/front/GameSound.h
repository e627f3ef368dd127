#pragma once

#include "app/front/SoundSynth.h"
#include "platform/engine/scene/Engine.h"

namespace front {

/// Feeds the mixer from the engine's audio each frame: the clips the audio sources play, the
/// music at its share, the player's car as the game sets it (engine note, tyre squeal) and
/// its crashes; the click of a control the player presses.
class GameSound {
  public:
    GameSound(engine::Engine& engine, Mixer& mixer);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    /// Feeds one stepped frame; returns how strongly the pads should rumble, 0 for not.
    float Feed();

  private:
    engine::Engine& engine_;
    Mixer& mixer_;
};

}  // namespace front

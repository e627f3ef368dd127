#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/scene/Behaviour.h"

/// Plays the click sound of the buttons. The last sound manager created is the reachable
/// one; it plays on the audio source of its own object.
class SoundManager : public engine::Behaviour {
  public:
    static engine::Handle<SoundManager> instance;
    /// The reachable sound manager, or nullptr.
    static SoundManager* MyProperty() { return instance.Get(); }

    engine::Handle<engine::AudioSource> audioSource;
    engine::AudioClip buttonSound;

    /// Plays the click once, over whatever the source is playing.
    void PlayButtonSound();

  protected:
    void OnCreated() override;

  private:
};

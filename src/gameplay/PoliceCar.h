#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"

/// A police car's siren and alternating roof lights, from the car's start until its object
/// is switched off or removed. The driving is the vehicle component's.
class PoliceCar : public engine::Behaviour {
  public:
    /// The roof lights, at least two; entries 0 and 1 take turns.
    std::vector<engine::Handle<engine::SceneObject>> topLight;
    engine::AudioClip syrenSound;
    bool canPlaySound = false;
    /// Seconds of game time each light stays on; 0 or less means 0.3.
    float lightDelayTime = 0.0f;

    /// Starts the siren (when canPlaySound) and one more light sequence.
    void StartBehaviour();

  protected:
    void OnStarted() override;

  private:
    /// Entries 0 and 1 take turns, each on for `delay` seconds of game time.
    engine::Sequence FlashLights(double delay);
    void SetLight(std::size_t entry, bool on);

    engine::Handle<engine::AudioSource> audioSource;
};

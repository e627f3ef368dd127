/*
 * Looks up the audio source on its own object, then starts the siren if sound is allowed and a
 * light loop that has no end of its own.
 */
#include "gameplay/PoliceCar.h"

#include "platform/engine/scene/SceneReference.h"
namespace {
constexpr double kDefaultLightDelay = 0.3;
}  // namespace

void PoliceCar::OnStarted() {
    audioSource = Object().GetBehaviour<engine::AudioSource>();
    StartBehaviour();
}

void PoliceCar::StartBehaviour() {
    if (canPlaySound && engine::Require(*this, audioSource, "audioSource")) {
        audioSource->clip = syrenSound;
        audioSource->Play();
        audioSource->loop = true;
    }
    StartSequence(FlashLights(lightDelayTime > 0.0f ? lightDelayTime : kDefaultLightDelay));
}

engine::Sequence PoliceCar::FlashLights(double delay) {
    // lit runs 0, 1, 0, 1, so each pass turns one entry on and the other off before waiting.
    for (std::size_t lit = 0;; lit = 1 - lit) {
        SetLight(0, lit == 0);
        SetLight(1, lit == 1);
        co_await engine::WaitSeconds{delay};
    }
}

// An entry past the end of the list becomes an empty handle instead of an out-of-range read.
void PoliceCar::SetLight(std::size_t entry, bool on) {
    const auto& light =
        entry < topLight.size() ? topLight[entry] : engine::Handle<engine::SceneObject>();
    engine::SetRequiredActive(*this, light, engine::ListField("topLight", entry), on);
}

/*
 * Passes the engine's audio state to the mixer on each Feed call, and plays a click for player
 * presses through a listener. That listener is registered under this object's address, the key the
 * destructor removes it by.
 */
#include "app/front/GameSound.h"

#include "platform/engine/media/Audio.h"
#include "platform/engine/ui/UiPointers.h"

namespace front {

GameSound::GameSound(engine::Engine& engine, Mixer& mixer) : engine_(engine), mixer_(mixer) {
    engine::UiPointers::Of(engine).playerClicked.Subscribe(
        [this] { mixer_.Play(Voice::Click, engine::Audio::Of(engine_).Volume()); }, this);
}

GameSound::~GameSound() {
    // With no current engine the removal is skipped, so engine_ is not used then.
    if (engine::Engine::HasCurrent()) {
        engine::UiPointers::Of(engine_).playerClicked.RemoveListenersOf(this);
    }
}

float GameSound::Feed() {
    engine::Audio& audio = engine::Audio::Of(engine_);
    mixer_.SetSounds(audio.Sounding());
    mixer_.SetMusicVolume(audio.musicVolume);
    const engine::CarSound& car = audio.car;
    mixer_.SetEngine(car.speedShare, car.throttle, car.engineVolume);
    mixer_.SetSqueal(car.squeal);
    for (const float strength : audio.TakeCrashes()) {
        mixer_.Play(Voice::Crash, strength * audio.Volume());
    }
    return audio.TakeRumble();
}

}  // namespace front

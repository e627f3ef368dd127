#include "menus/SoundManager.h"

#include "platform/engine/core/SceneObject.h"

engine::Handle<SoundManager> SoundManager::instance;

void SoundManager::OnCreated() {
    instance = *this;
    audioSource = Object().GetBehaviour<engine::AudioSource>();
}

void SoundManager::PlayButtonSound() {
    if (engine::AudioSource* source =
            missing_.Get(audioSource, *this, "SoundManager.audioSource")) {
        source->PlayOneShot(buttonSound);
    }
}

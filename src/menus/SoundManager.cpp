/*
 * Plays button clicks through the audio source that OnCreated finds on the same object, so
 * creation must come before the first PlayButtonSound call.
 */
#include "menus/SoundManager.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"

engine::Handle<SoundManager> SoundManager::instance;

void SoundManager::OnCreated() {
    instance = *this;
    audioSource = Object().GetBehaviour<engine::AudioSource>();
}

void SoundManager::PlayButtonSound() {
    if (engine::AudioSource* source = engine::Require(*this, audioSource, "audioSource")) {
        source->PlayOneShot(buttonSound);
    }
}

#include "platform/engine/media/Audio.h"

#include <algorithm>

#include "platform/engine/tween/Tween.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActive() || !clip) {
        return;
    }
    Audio& audio = Audio::Of(GetEngine());
    audio.End(*this, false);
    audio.Start(*this, *clip, false);
}

void AudioSource::Stop() {
    Audio::Of(GetEngine()).End(*this, true);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    if (IsActive()) {
        Audio::Of(GetEngine()).Start(*this, oneShot, true);
    }
}

bool AudioSource::IsPlaying() const {
    return Audio::Of(GetEngine()).CountOf(*this, false) > 0;
}

std::size_t AudioSource::OneShotCount() const {
    return Audio::Of(GetEngine()).CountOf(*this, true);
}

// Sources reach the module when they stop on deactivation, which can be while the engine
// removes its last objects: the module is made here so that it already exists then.
void AudioSource::OnCreated() {
    Audio::Of(GetEngine());
}

void AudioSource::OnDeactivated() {
    Stop();
}

// Ended sounds are dropped once a frame, after the late frame steps: a clip that ran out is
// over for good, even if its source is set to loop afterwards.
Audio::Audio(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Draw, [this] { DropEnded(); });
}

void Audio::Volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

std::vector<Sound> Audio::Sounding() const {
    std::vector<Sound> sounds;
    for (const Voice& voice : voices_) {
        if (!Ended(voice)) {
            const AudioSource& source = *voice.source;
            sounds.push_back(
                {voice.id, voice.clip, source.volume * volume_, !voice.oneShot && source.loop});
        }
    }
    return sounds;
}

void Audio::Start(AudioSource& source, const AudioClip& clip, bool oneShot) {
    voices_.push_back({nextId_++, Handle<AudioSource>(source), clip, engine_.GameTime(), oneShot});
}

void Audio::End(const AudioSource& source, bool withOneShots) {
    std::erase_if(voices_, [&](const Voice& voice) {
        return voice.source == &source && (withOneShots || !voice.oneShot);
    });
}

std::size_t Audio::CountOf(const AudioSource& source, bool oneShots) const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
            return voice.source == &source && voice.oneShot == oneShots && !Ended(voice);
        }));
}

bool Audio::Ended(const Voice& voice) const {
    const AudioSource* source = voice.source.Get();
    if (source == nullptr) {
        return true;
    }
    const bool loops = !voice.oneShot && source->loop;
    return !loops && HasReached(engine_.GameTime() - voice.start, voice.clip.length);
}

void Audio::DropEnded() {
    std::erase_if(voices_, [this](const Voice& voice) { return Ended(voice); });
}

}  // namespace engine

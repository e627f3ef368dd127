#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Engine.h"

namespace engine {

/// A sound the game can play: the name the desktop front end makes a sound for, and how long
/// it lasts.
struct AudioClip {
    std::string id;
    /// Seconds.
    double length = 0.0;
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

/// Plays clips from its object: one clip at a time, plus any number of one-shots over it.
/// Sounds end when a clip that does not loop has run its length in game time (so they hold
/// while the time scale is 0), when stopped, and when the object becomes inactive.
class AudioSource : public Behaviour {
  public:
    std::optional<AudioClip> clip;
    /// Read while the clip plays: turned on during a play, the clip plays until stopped.
    bool loop = false;
    /// 0 to 1.
    float volume = 1.0f;

    /// Plays `clip` from its beginning, in place of the clip playing; nothing without a clip
    /// or while the source is inactive.
    void Play();
    /// Ends the clip and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once, over whatever this source is playing; nothing while inactive.
    void PlayOneShot(const AudioClip& oneShot);
    /// Whether the clip started by Play() is still sounding (one-shots do not count).
    bool IsPlaying() const;
    /// How many one-shots are still sounding.
    std::size_t OneShotCount() const;

  protected:
    void OnCreated() override;
    void OnDeactivated() override;
};

/// One sound being heard, as the desktop front end plays it.
struct Sound {
    /// The same for as long as the sound lasts, so a player can tell new sounds from old.
    std::uint64_t id = 0;
    AudioClip clip;
    /// The source's volume times the global volume.
    float volume = 1.0f;
    bool loop = false;
};

/// What the player's car sounds like now, as the game sets it each frame; the front ends
/// synthesize it. At rest (silent) without a car.
struct CarSound {
    float speedShare = 0.0f;    ///< 0 to 1 of the car's top speed: the engine note's pitch
    float throttle = 0.0f;      ///< 0 to 1
    float engineVolume = 0.0f;  ///< 0 to 1, the global volume included
    float squeal = 0.0f;        ///< tyre squeal, 0 to 1, the global volume included
};

/// The game's audio: the global volume and every sound its sources are playing. Headless it
/// only keeps time; the desktop front end makes the sounds audible.
class Audio : public EngineModule {
  public:
    explicit Audio(Engine& engine);
    static Audio& Of(Engine& engine) { return engine.Module<Audio>(); }

    float Volume() const { return volume_; }
    /// Kept within 0 to 1.
    void Volume(float volume);
    /// The sounds heard now, in the order they were started.
    std::vector<Sound> Sounding() const;

    /// The player's car, set by the game.
    CarSound car;
    /// The music's share of the sound, 0 to 1, as the player set it.
    float musicVolume = 0.5f;
    /// A crash of `strength` (0 to 1) to be heard, the global volume not included.
    void Crash(float strength) { crashes_.push_back(strength); }
    /// Asks the pads to rumble at `strength` (0 to 1).
    void Rumble(float strength) { rumble_ = std::max(rumble_, strength); }
    /// The crashes since the last call, for a front end to play.
    std::vector<float> TakeCrashes() { return std::exchange(crashes_, {}); }
    /// The strongest rumble asked since the last call; 0 for none.
    float TakeRumble() { return std::exchange(rumble_, 0.0f); }

  private:
    friend class AudioSource;
    struct Voice {
        std::uint64_t id;
        Handle<AudioSource> source;
        AudioClip clip;
        double start;
        bool oneShot;
    };

    void Start(AudioSource& source, const AudioClip& clip, bool oneShot);
    /// Ends the sounds of `source`: its clip, and its one-shots too when asked.
    void End(const AudioSource& source, bool withOneShots);
    std::size_t CountOf(const AudioSource& source, bool oneShots) const;
    bool Ended(const Voice& voice) const;
    void DropEnded();

    Engine& engine_;
    float volume_ = 1.0f;
    std::vector<float> crashes_;
    float rumble_ = 0.0f;
    std::vector<Voice> voices_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine

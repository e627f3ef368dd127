/*
 * Synthesizes the game's sounds into sample buffers and mixes them into one mono stream. The
 * Mixer's constructor renders every voice once; after that the buffers are only read, so the audio
 * thread needs no lock for them. The main thread hands over sound lists and one-shots under a
 * mutex and plain levels through atomics. Mix copies the lists, then adds clips, one-shots, engine
 * note, squeal and music in turn, keeping its playback positions and phases from one call to the
 * next.
 */
#include "app/front/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace front {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

std::size_t Index(Voice voice) {
    return static_cast<std::size_t>(voice);
}

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// Rises in a straight line from 0 to 1 over `attack`, then falls to 0 at `length` and stays there.
// With 0.005 and 0.105, t = 0.055 gives 0.5. `length` must be greater than `attack`, or the
// division breaks down; the shortest sound here lasts 0.025.
float Envelope(double t, double attack, double length) {
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    return static_cast<float>(std::max(0.0, 1.0 - (t - attack) / (length - attack)));
}

// A tone with a quick attack and a decay, added into `out` from `start` seconds.
void Tone(std::vector<float>& out, double start, double length, double frequency, float level,
          int harmonics = 1) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    // A tone that runs past the buffer is cut off there; the buffer never grows.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) {
            // Each harmonic is weaker by its number, which brightens the tone but also raises its
            // peak: three of them can add up to nearly 1.83 times `level`.
            v += std::sin(kTau * frequency * h * t) / h;
        }
        out[first + i] += static_cast<float>(v) * level * Envelope(t, 0.005, length);
    }
}

std::vector<float> Crash() {
    std::vector<float> out = Silence(0.45);
    std::uint32_t seed = 1234u;
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23, less 1, give noise from -1 up to just under 1.
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        low += (white - low) * 0.08f;  // a dull thud rather than a hiss
        // The phase is 70t - 60t², so the pitch heard is its slope, 70 - 120t: it drops from 70 Hz
        // to 16 Hz over the 0.45 s.
        const float boom = static_cast<float>(std::sin(kTau * (70.0 - 60.0 * t) * t));
        out[i] = (low * 1.6f + boom * 0.7f) * Envelope(t, 0.003, 0.45);
    }
    return out;
}

std::vector<float> Siren() {
    std::vector<float> out = Silence(1.5);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = t < 0.75 ? 650.0 : 900.0;
        // The phase is summed sample by sample so that the wave runs on without a jump when the
        // pitch changes at 0.75 s.
        phase += kTau * frequency / kSampleRate;
        out[i] = static_cast<float>(0.35 * (std::sin(phase) + 0.3 * std::sin(3 * phase)));
    }
    return out;
}

std::vector<float> Squeal() {
    std::vector<float> out = Silence(0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] =
            static_cast<float>(0.3 * std::sin(kTau * (1100 + 40 * std::sin(kTau * 7 * t)) * t));
    }
    return out;
}

std::vector<float> Chime(std::initializer_list<double> notes, double gap, double length) {
    // Room for every note plus one more gap: two notes with a gap of 0.08 and a length of 0.35
    // take 0.51 s, the last of them ending at 0.43. Notes overlap when the gap is shorter than the
    // length.
    std::vector<float> out = Silence(gap * static_cast<double>(notes.size()) + length);
    double start = 0;
    for (const double note : notes) {
        Tone(out, start, length, note, 0.3f, 3);
        start += gap;
    }
    return out;
}

// Eight bars of a four-chord loop: bass on the beat, an arpeggio above, about 8 s.
std::vector<float> Music() {
    constexpr double kBeat = 0.25;
    const double roots[] = {110.0, 87.31, 130.81, 98.0};  // A, F, C, G
    // Ratios of the third to the root: minor for the first chord, major for the others.
    const double third[] = {1.189, 1.26, 1.26, 1.26};
    std::vector<float> out = Silence(32 * kBeat);
    for (int bar = 0; bar < 8; ++bar) {
        const double root = roots[bar % 4];
        for (int beat = 0; beat < 4; ++beat) {
            const double at = (bar * 4 + beat) * kBeat;
            Tone(out, at, kBeat * 0.9, root, 0.22f, 4);
            const double arp[] = {2.0, 2.0 * third[bar % 4], 3.0, 4.0};
            // The arpeggio falls halfway between the bass notes. The last one ends at 7.9875 s,
            // inside the 8 s buffer, so nothing is cut when the loop wraps.
            Tone(out, at + kBeat / 2, kBeat * 0.45, root * arp[beat], 0.08f, 2);
        }
    }
    return out;
}

}  // namespace

// The tests run in order and the first match wins, so "coin_click" is a coin, not a click.
// Matching is case-sensitive and looks anywhere in the identifier, so short words such as "hit"
// also match inside longer ones.
Voice VoiceFor(std::string_view id) {
    const auto has = [id](std::string_view word) {
        return id.find(word) != std::string_view::npos;
    };
    if (has("siren") || has("syren")) {
        return Voice::Siren;
    }
    if (has("music")) {
        return Voice::Music;
    }
    if (has("coin") || has("gold") || has("reward")) {
        return Voice::Coin;
    }
    if (has("tick")) {
        return Voice::Tick;
    }
    if (has("click") || has("button")) {
        return Voice::Click;
    }
    if (has("crash") || has("hit")) {
        return Voice::Crash;
    }
    if (has("skid") || has("squeal") || has("drift")) {
        return Voice::Squeal;
    }
    return Voice::Blip;
}

Mixer::Mixer() {
    bank_[Index(Voice::Squeal)] = Squeal();
    bank_[Index(Voice::Crash)] = Crash();
    bank_[Index(Voice::Siren)] = Siren();
    bank_[Index(Voice::Click)] = Chime({1400.0}, 0.0, 0.04);
    bank_[Index(Voice::Tick)] = Chime({2200.0}, 0.0, 0.025);
    bank_[Index(Voice::Coin)] = Chime({1318.5, 1975.5}, 0.08, 0.35);
    bank_[Index(Voice::Music)] = Music();
    bank_[Index(Voice::Blip)] = Chime({660.0}, 0.0, 0.12);
}

void Mixer::SetSounds(std::vector<engine::Sound> sounds) {
    const std::lock_guard lock(mutex_);
    sounds_ = std::move(sounds);
}

void Mixer::SetEngine(float speed, float throttle, float volume) {
    // The three values are stored one at a time, so a Mix running meanwhile may pair a new speed
    // with an old throttle until its next call.
    engineSpeed_.store(std::clamp(speed, 0.0f, 1.0f));
    engineThrottle_.store(std::clamp(throttle, 0.0f, 1.0f));
    engineVolume_.store(std::clamp(volume, 0.0f, 1.0f));
}

void Mixer::SetSqueal(float loudness) {
    squeal_.store(std::clamp(loudness, 0.0f, 1.0f));
}

void Mixer::Play(Voice voice, float volume) {
    const std::lock_guard lock(mutex_);
    // The shot waits here until the next Mix takes it, and starts at the beginning of that buffer.
    queued_.push_back({voice, volume});
}

void Mixer::Mix(float* out, int frames) {
    {
        // Only the copying happens under the lock, so the main thread never waits for a whole
        // buffer to be mixed.
        const std::lock_guard lock(mutex_);
        mixing_ = sounds_;
        shots_.insert(shots_.end(), queued_.begin(), queued_.end());
        queued_.clear();
    }
    std::fill(out, out + frames, 0.0f);
    const auto count = static_cast<std::size_t>(frames);

    // Clips of the audio sources, each from where it was.
    std::unordered_map<std::uint64_t, std::size_t> positions;
    for (const engine::Sound& sound : mixing_) {
        const std::vector<float>& samples = bank_[Index(VoiceFor(sound.clip.id))];
        // A sound seen for the first time starts at 0. One that does not loop and has ended keeps
        // its end position while it stays listed, so it remains silent instead of starting over.
        std::size_t at = positions_.contains(sound.id) ? positions_[sound.id] : 0;
        for (std::size_t i = 0; i < count && !samples.empty(); ++i) {
            if (at >= samples.size()) {
                if (!sound.loop) {
                    break;
                }
                at = 0;
            }
            out[i] += samples[at++] * sound.volume;
        }
        positions[sound.id] = at;
    }
    // Only sounds in the current list carry over, so one that drops out and comes back starts from
    // its beginning.
    positions_.swap(positions);

    for (Shot& shot : shots_) {
        const std::vector<float>& samples = bank_[Index(shot.voice)];
        for (std::size_t i = 0; i < count && shot.position < samples.size(); ++i) {
            out[i] += samples[shot.position++] * shot.volume;
        }
    }
    // Finished shots go only after the loop, as erasing inside it would disturb the iteration.
    std::erase_if(shots_,
                  [this](const Shot& s) { return s.position >= bank_[Index(s.voice)].size(); });

    // The engine note: a rough saw with a low growl; pitch rises with speed, loudness with
    // throttle. Levels glide so changes never click.
    const float speed = engineSpeed_.load();
    const float throttle = engineThrottle_.load();
    // At full volume the level runs from 0.12 when idle to 0.38 at full speed and throttle, while
    // the pitch below goes from 42 to 217 Hz.
    const float engineTarget = engineVolume_.load() * (0.12f + 0.18f * throttle + 0.08f * speed);
    const double frequency = 42.0 + 150.0 * speed + 25.0 * throttle;
    const float squealTarget = squeal_.load() * 0.25f;
    const float music = musicVolume_.load();
    const std::vector<float>& loop = bank_[Index(Voice::Music)];
    for (std::size_t i = 0; i < count; ++i) {
        // Each sample closes 0.2% of the distance to the target, so most of a change is done after
        // about 500 samples, some 10 ms.
        engineLevel_ += (engineTarget - engineLevel_) * 0.002f;
        squealLevel_ += (squealTarget - squealLevel_) * 0.002f;
        enginePhase_ += frequency / kSampleRate;
        // Keeps the phase in 0 to 1, which the saw needs. The growl is 0 at both ends of that
        // range, so it does not jump at the wrap.
        enginePhase_ -= std::floor(enginePhase_);
        const double saw = 2.0 * enginePhase_ - 1.0;
        const double growl = std::sin(kTau * enginePhase_ * 0.5);
        out[i] += static_cast<float>(saw * 0.6 + growl * 0.4) * engineLevel_;
        if (squealLevel_ > 1e-5f) {
            // The pitch sways between 1090 and 1210 Hz. This phase is not wrapped, because the
            // slow sway is itself taken from its running total.
            squealPhase_ += (1150.0 + 60.0 * std::sin(squealPhase_ * 0.001)) / kSampleRate;
            noise_ = noise_ * 1664525u + 1013904223u;
            const float hiss = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
            out[i] +=
                (static_cast<float>(std::sin(kTau * squealPhase_)) + hiss * 0.3f) * squealLevel_;
        }
        if (music > 0.0f) {
            out[i] += loop[musicPosition_] * music * 0.6f;
        }
        // Advances even while the music is silent, so turning it up again joins the loop where it
        // would have been. The constructor fills this buffer, so its size is not zero.
        musicPosition_ = (musicPosition_ + 1) % loop.size();
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace front

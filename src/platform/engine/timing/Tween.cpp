#include "platform/engine/timing/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

namespace engine {
namespace {

// How far the back eases pull away before they go: about a tenth of the distance.
constexpr float kBackOvershoot = 1.70158f;

// A tween's write into a target it holds by handle: it stops once the target is gone.
template <class T, class Write>
std::function<bool(float)> Onto(T& target, Write write) {
    return [handle = Handle<T>(target), write = std::move(write)](float eased) {
        T* live = handle.Get();
        if (live != nullptr) {
            write(*live, eased);
        }
        return live != nullptr;
    };
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InBack:
            return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutSine:
            return (1.0f - std::cos(std::numbers::pi_v<float> * t)) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            const float u = 2.0f - 2.0f * t;
            return t < 0.5f ? 2.0f * t * t : 1.0f - u * u / 2.0f;
        }
    }
    return t;
}

double Now(const Engine& engine, TimeMode mode) {
    return mode == TimeMode::Game ? engine.GameTime() : engine.RealTime();
}

// The engine's allowance for waits, so a tween and a delayed call of equal length end in the
// same frame.
bool HasReached(double elapsed, double duration) {
    return elapsed + kTimeEpsilon >= duration;
}

Tweens::Tweens(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Tweens, [this] { Step(); });
}

TweenId Tweens::Scale(SceneObject& target, Vec3 to, double seconds, Ease ease, TimeMode mode) {
    const Vec3 from = target.GetTransform().LocalScale();
    return Start(seconds, ease, mode, Onto(target, [from, to](SceneObject& object, float eased) {
                     object.GetTransform().LocalScale(Lerp(from, to, eased));
                 }));
}

TweenId Tweens::Fill(Image& target, float to, double seconds, Ease ease, TimeMode mode) {
    const float from = target.FillAmount();
    return Start(seconds, ease, mode, Onto(target, [from, to](Image& image, float eased) {
                     image.FillAmount(Lerp(from, to, eased));
                 }));
}

TweenId Tweens::Count(Text& target, double from, double to, double seconds, Ease ease,
                      std::function<std::string(double)> format, TimeMode mode) {
    return Start(seconds, ease, mode,
                 Onto(target, [from, to, format = std::move(format)](Text& text, float eased) {
                     text.Content(format(Lerp(from, to, eased)));
                 }));
}

void Tweens::Kill(TweenId id) {
    for (const auto& tween : running_) {
        if (tween->id == id) {
            tween->done = true;
        }
    }
}

bool Tweens::IsRunning(TweenId id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [id](const auto& tween) { return tween->id == id && !tween->done; });
}

std::size_t Tweens::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(),
                                                  [](const auto& tween) { return !tween->done; }));
}

TweenId Tweens::Start(double seconds, Ease ease, TimeMode mode, Apply apply) {
    const TweenId id = nextId_++;
    running_.push_back(std::make_unique<Running>(
        Running{id, ease, mode, Now(engine_, mode), seconds, std::move(apply)}));
    return id;
}

// Progress comes from the clock rather than from summed steps: a tween started during a frame
// has run for no time in that frame, and one on game time stands still while the time scale
// is 0.
void Tweens::Step() {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running& tween = *running_[i];
        if (tween.done) {
            continue;
        }
        const double elapsed = Now(engine_, tween.mode) - tween.start;
        const bool finished = HasReached(elapsed, tween.seconds);
        const float progress = finished ? 1.0f : static_cast<float>(elapsed / tween.seconds);
        if (!tween.apply(Evaluate(tween.ease, progress)) || finished) {
            tween.done = true;
        }
    }
    std::erase_if(running_, [](const auto& tween) { return tween->done; });
}

}  // namespace engine

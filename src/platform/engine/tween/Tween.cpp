/*
 * Turns elapsed clock time into eased values and writes them into a scale, an image fill or a
 * text. The public starters fill in a row with the end points and a function that does the
 * writing, and Start stamps it with an id and the current time. Step then runs in the engine's
 * tween phase and calls that function for each live row. Rows are only flagged as done until the
 * pass ends, because a text formatter may start or kill tweens while the pass is running.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiWidgets.h"

namespace engine {
namespace {

// How far the back eases pull away before they go: about a tenth of the distance.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float Evaluate(Ease ease, float t) {
    // Returning the ends directly keeps them exact, whatever rounding the curves below would add.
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
        // Runs past the target and comes back: at t = 0.5, u is -0.5 and the result is about
        // 1.088.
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
        // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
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
    // The hook holds a bare pointer to this object, which must stay at its address for as long as
    // the engine can run the phase.
    engine.AddPhaseHook(FramePhase::Tweens, [this] { Step(); });
}

TweenId Tweens::Scale(SceneObject& target, Vec3 to, double seconds, Ease ease, TimeMode mode) {
    Running tween;
    tween.object = target;
    // Read now rather than at the first step, so a new tween on a target already in motion sets
    // off from the scale it has at this moment.
    tween.from = target.GetTransform().LocalScale();
    tween.to = to;
    // Without captures the lambda converts to the plain function pointer in the row, so all it
    // needs has to come from the row itself. A null handle makes it return false, which ends the
    // tween.
    tween.apply = [](Running& t, float eased) {
        SceneObject* object = t.object.Get();
        if (object != nullptr) {
            object->GetTransform().LocalScale(Lerp(t.from, t.to, eased));
        }
        return object != nullptr;
    };
    return Start(seconds, ease, mode, std::move(tween));
}

TweenId Tweens::Fill(Image& target, float to, double seconds, Ease ease, TimeMode mode) {
    Running tween;
    tween.widget = Handle<Behaviour>(target);
    tween.from.x = target.FillAmount();
    tween.to.x = to;
    tween.apply = [](Running& t, float eased) {
        // The cast holds because this function is paired only with a handle made from an Image;
        // fills and counts share the one Behaviour handle.
        auto* image = static_cast<Image*>(t.widget.Get());
        if (image != nullptr) {
            image->FillAmount(Lerp(t.from.x, t.to.x, eased));
        }
        return image != nullptr;
    };
    return Start(seconds, ease, mode, std::move(tween));
}

TweenId Tweens::Count(Text& target, double from, double to, double seconds, Ease ease,
                      std::function<std::string(double)> format, TimeMode mode) {
    Running tween;
    tween.widget = Handle<Behaviour>(target);
    tween.countFrom = from;
    tween.countTo = to;
    tween.format = std::move(format);
    tween.apply = [](Running& t, float eased) {
        auto* text = static_cast<Text*>(t.widget.Get());
        if (text != nullptr) {
            // The formatter runs at each step, the last one included, so it must hold a callable.
            // It may call back into this class.
            text->Content(t.format(Lerp(t.countFrom, t.countTo, eased)));
        }
        return text != nullptr;
    };
    return Start(seconds, ease, mode, std::move(tween));
}

// Flags the row instead of erasing it, since erasing would shift rows under a running Step. The
// target keeps the value last written, and an unknown id changes nothing.
void Tweens::Kill(TweenId id) {
    for (std::vector<Running>* list : {&running_, &starting_}) {
        for (Running& tween : *list) {
            if (tween.id == id) {
                tween.done = true;
            }
        }
    }
}

bool Tweens::IsRunning(TweenId id) const {
    auto running = [id](const Running& tween) { return tween.id == id && !tween.done; };
    return std::any_of(running_.begin(), running_.end(), running) ||
           std::any_of(starting_.begin(), starting_.end(), running);
}

std::size_t Tweens::RunningCount() const {
    auto running = [](const Running& tween) { return !tween.done; };
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), running) +
                                    std::count_if(starting_.begin(), starting_.end(), running));
}

TweenId Tweens::Start(double seconds, Ease ease, TimeMode mode, Running tween) {
    // Ids count up from 1 and are not reused, so an old id cannot kill a newer tween.
    const TweenId id = nextId_++;
    tween.id = id;
    tween.ease = ease;
    tween.mode = mode;
    tween.start = Now(engine_, mode);
    tween.seconds = seconds;
    (stepping_ ? starting_ : running_).push_back(std::move(tween));
    return id;
}

// Progress comes from the clock rather than from summed steps: a tween started during a frame
// has run for no time in that frame, and one on game time stands still while the time scale
// is 0. Tweens started during the pass are stepped in it too, after the others.
void Tweens::Step() {
    stepping_ = true;
    // The loop has no end condition of its own: at the end of the list it takes in the waiting
    // rows and goes on. With three rows and one more started by the second, index 3 meets size 3,
    // the new row is appended and is then stepped at index 3.
    for (std::size_t i = 0;; ++i) {
        if (i == running_.size()) {
            if (starting_.empty()) {
                break;
            }
            // No row's function is running at this point, so the list may reallocate without
            // pulling a row from under it.
            std::move(starting_.begin(), starting_.end(), std::back_inserter(running_));
            starting_.clear();
        }
        if (running_[i].done) {
            continue;
        }
        const double elapsed = Now(engine_, running_[i].mode) - running_[i].start;
        const bool finished = HasReached(elapsed, running_[i].seconds);
        // A tween of zero seconds already counts as finished, so it jumps to its end value without
        // reaching the division.
        const float progress = finished ? 1.0f : static_cast<float>(elapsed / running_[i].seconds);
        const bool live = running_[i].apply(running_[i], Evaluate(running_[i].ease, progress));
        // The flag is only ever set here, not cleared, so a tween killed by its own formatter
        // stays killed.
        if (!live || finished) {
            running_[i].done = true;
        }
    }
    stepping_ = false;
    // Erasing keeps the remaining rows in order, which preserves the rule that the newer of two
    // tweens on one value writes last.
    std::erase_if(running_, [](const Running& tween) { return tween.done; });
}

}  // namespace engine

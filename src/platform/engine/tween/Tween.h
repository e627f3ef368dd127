#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Engine.h"

namespace engine {

class Image;
class Text;

/// Named easing curves: each maps 0..1 to 0..1 (in-back dips below 0 first). Times outside
/// 0..1 are clamped, so 0 and 1 map exactly to 0 and 1.
enum class Ease { Linear, InBack, OutBack, InOutSine, InQuad, OutQuad, InOutQuad };
float Evaluate(Ease ease, float t);

enum class TimeMode { Game, Real };

/// The engine's clock for `mode`, in seconds: game time or real time.
double Now(const Engine& engine, TimeMode mode);
/// Whether `elapsed` seconds have reached `duration`, allowing for rounding of summed steps.
bool HasReached(double elapsed, double duration);

/// The point `t` of the way from `from` to `to`: exactly `from` at 0 and exactly `to` at 1.
template <class T>
T Lerp(T from, T to, float t) {
    return from * (1.0f - t) + to * t;
}

using TweenId = std::uint64_t;

/// Animates values over time, from their value when the tween starts to a target. Tweens run
/// each frame after delayed calls, in the order they were started (so of two tweens on the
/// same value, the newer one's value stands), and stop without error when their target is
/// removed.
class Tweens : public EngineModule {
  public:
    explicit Tweens(Engine& engine);
    static Tweens& Of(Engine& engine) { return engine.Module<Tweens>(); }

    /// The scale of `target`'s transform.
    TweenId Scale(SceneObject& target, Vec3 to, double seconds, Ease ease,
                  TimeMode mode = TimeMode::Game);
    /// The fill amount of an image.
    TweenId Fill(Image& target, float to, double seconds, Ease ease,
                 TimeMode mode = TimeMode::Game);
    /// A number counted from `from` to `to`, written into a text through `format`.
    TweenId Count(Text& target, double from, double to, double seconds, Ease ease,
                  std::function<std::string(double)> format, TimeMode mode = TimeMode::Game);

    void Kill(TweenId id);
    bool IsRunning(TweenId id) const;
    std::size_t RunningCount() const;

  private:
    // One tween and what it writes: kept in one row, so a frame's pass reads them in order.
    struct Running {
        /// Writes the eased progress (0 at the start, 1 at the end) into the target; false
        /// once the target is gone.
        using Apply = bool (*)(Running& tween, float eased);

        TweenId id = 0;
        Ease ease = Ease::Linear;
        TimeMode mode = TimeMode::Game;
        bool done = false;
        double start = 0.0;
        double seconds = 0.0;
        Apply apply = nullptr;
        Handle<SceneObject> object;  // a scale's
        Handle<Behaviour> widget;    // a fill's image, a count's text
        Vec3 from{}, to{};           // a scale's; a fill's in x
        double countFrom = 0.0, countTo = 0.0;
        std::function<std::string(double)> format;
    };

    TweenId Start(double seconds, Ease ease, TimeMode mode, Running tween);
    void Step();

    Engine& engine_;
    std::vector<Running> running_;
    // Started while a pass runs (from a count's formatter): they join it at its end, so the
    // tween being stepped stays where it is.
    std::vector<Running> starting_;
    bool stepping_ = false;
    TweenId nextId_ = 1;
};

}  // namespace engine

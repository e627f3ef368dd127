#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace engine {

class Image;
class Text;

/// Named easing curves: each maps 0..1 to 0..1 (in-back dips below 0 first).
enum class Ease { Linear, InBack, OutBack, InOutSine, InQuad, OutQuad, InOutQuad };
float Evaluate(Ease ease, float t);

enum class TimeMode { Game, Real };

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
};

}  // namespace engine

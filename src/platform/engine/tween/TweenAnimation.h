#pragma once

#include <cstdint>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

/// What a tween animation does when it reaches its end.
enum class LoopMode {
    None,     ///< stops at the end value
    Restart,  ///< jumps back to the start value and plays again, until paused
    Yoyo,     ///< plays back to the start value, then forward again, until paused
};

/// An animation a scene sets up on an object: the scale of the object itself, or the fill of
/// the image on it, eased from one value to another over a duration. It advances with the
/// object's frame steps, so it holds still while its object is inactive.
class TweenAnimation : public Behaviour {
  public:
    enum class Property { Scale, Fill };

    Property property = Property::Scale;
    Vec3 fromScale = Vec3::One();
    Vec3 toScale = Vec3::One();
    float fromFill = 0.0f;
    float toFill = 1.0f;
    /// Length of one pass from start to end value, in seconds.
    double seconds = 1.0;
    Ease ease = Ease::Linear;
    LoopMode loop = LoopMode::None;
    TimeMode timeMode = TimeMode::Game;
    /// Plays from the start value each time its object becomes active.
    bool playOnActivation = true;

    /// Carries on from where it was paused; one that has reached its end starts over.
    void Play();
    /// Holds the animation at the value it shows.
    void Pause();
    bool IsPlaying() const { return playing_; }

  protected:
    void OnActivated() override;
    void OnFrameStep() override;

  private:
    bool HasEnded() const { return loop == LoopMode::None && HasReached(played_, seconds); }
    /// Where in the pass the animation is, 0 at the start value and 1 at the end value.
    float Progress() const;
    void Show(float progress);

    bool playing_ = false;
    double played_ = 0.0;
    std::int64_t playFrame_ = -1;
};

}  // namespace engine

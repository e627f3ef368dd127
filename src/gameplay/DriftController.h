#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/tween/TweenAnimation.h"
#include "platform/engine/ui/UiWidgets.h"

/// The gameplay screen's drift meter and damage bar. Drift steps fill the meter towards
/// `driftTarget`, and the first step made with the meter full wins the level; crashes fill
/// the damage bar and take drift progress back, and a crash with the bar full loses it.
class DriftController : public engine::Behaviour {
  public:
    /// The meter of the running scene: the last one created, empty once it is removed.
    static engine::Handle<DriftController> instance;
    static DriftController* Instance() { return instance.Get(); }

    /// One drift step of 0.1, or the win once the meter has reached the target.
    void StartDrifting();
    /// Pauses the meter's animation, when there is one.
    void StopAnimationTween();
    /// One crash: takes back drift progress and fills the damage bar by 0.3.
    void ReducedFillAmount();
    void SetTargetDriftValue(float value) { driftTarget = value; }

    /// Meter value that wins the level.
    float driftTarget = 0.0f;
    /// Meter value reached so far.
    float currentDriftAmount = 0.0f;
    /// The meter's fill; its object shrinks away on the win.
    engine::Handle<engine::Image> filler;
    /// The damage bar's fill, 0 to 1.
    engine::Handle<engine::Image> damageFiller;
    /// Drift progress one crash takes back, once the meter holds more than this.
    float reduceFector = 10.0f;
    /// Optional animation played while drift is gained.
    engine::Handle<engine::TweenAnimation> tweenAnimation;

  protected:
    void OnCreated() override;

  private:
    bool driftCompleted = false;
};

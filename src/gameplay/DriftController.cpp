#include "gameplay/DriftController.h"

#include "analytics/Admob_LogHelper.h"
#include "gameplay/EventRelay.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/tween/Tween.h"

#include <algorithm>

namespace {
constexpr float kDriftStep = 0.1f;
constexpr float kCrashDamage = 0.3f;
constexpr double kShrinkSeconds = 0.3;
constexpr double kDamageSeconds = 0.2;
}  // namespace

engine::Handle<DriftController> DriftController::instance;

void DriftController::OnCreated() {
    instance = *this;
}

void DriftController::StartDrifting() {
    if (currentDriftAmount >= driftTarget) {
        // The win is announced on the first step made with the meter already full, once.
        // A run already lost is not won afterwards: the full meter then stays as it is.
        if (driftCompleted || EventRelay::Decided()) {
            return;
        }
        if (engine::Image* fill = engine::Require(*this, filler, "filler")) {
            engine::Tweens::Of(GetEngine())
                .Scale(fill->Object(), engine::Vec3{}, kShrinkSeconds, engine::Ease::InBack);
        }
        EventRelay::eventRelay(EventRelay::GameState::LevelComplete, *this);
        driftCompleted = true;
        Admob_LogHelper::MissionOrLevelCompletedEventLog("_FreeMode Level ", 1);
        return;
    }
    currentDriftAmount += kDriftStep;
    if (engine::Image* fill = engine::Require(*this, filler, "filler")) {
        fill->FillAmount(currentDriftAmount / driftTarget);
    }
    if (tweenAnimation) {
        tweenAnimation->Play();
    }
}

void DriftController::StopAnimationTween() {
    if (tweenAnimation) {
        tweenAnimation->Pause();
    }
}

void DriftController::ReducedFillAmount() {
    if (currentDriftAmount > reduceFector) {
        currentDriftAmount -= reduceFector;
        if (engine::Image* fill = engine::Require(*this, filler, "filler")) {
            fill->FillAmount(currentDriftAmount / driftTarget);
        }
    }
    // Without the damage bar there is nothing to fill and no full bar to lose by.
    engine::Image* bar = engine::Require(*this, damageFiller, "damageFiller");
    if (bar == nullptr) {
        return;
    }
    const float damage = bar->FillAmount();
    if (damage < 1.0f) {
        // Starts from the value shown now, so a crash during a running fill adds to it. The
        // end is capped at 1 so the last fill eases into the full bar instead of hitting it.
        engine::Tweens::Of(GetEngine())
            .Fill(*bar, std::min(damage + kCrashDamage, 1.0f), kDamageSeconds,
                  engine::Ease::InOutSine);
        return;
    }
    bar->FillAmount(1.0f);
    if (EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this)) {
        Admob_LogHelper::MissionOrLevelFailEventLog("_Level", 1);
    }
}

#include "gameplay/DriftController.h"

#include "analytics/Admob_LogHelper.h"
#include "gameplay/EventRelay.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/timing/Tween.h"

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
        if (driftCompleted) {
            return;
        }
        engine::Tweens::Of(GetEngine())
            .Scale(filler->Object(), engine::Vec3{}, kShrinkSeconds, engine::Ease::InBack);
        EventRelay::eventRelay(EventRelay::GameState::LevelComplete, *this);
        driftCompleted = true;
        Admob_LogHelper::MissionOrLevelCompletedEventLog("_FreeMode Level ", 1);
        return;
    }
    currentDriftAmount += kDriftStep;
    filler->FillAmount(currentDriftAmount / driftTarget);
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
        filler->FillAmount(currentDriftAmount / driftTarget);
    }
    const float damage = damageFiller->FillAmount();
    if (damage < 1.0f) {
        // Starts from the value shown now, so a crash during a running fill adds to it. The
        // end is capped at 1 so the last fill eases into the full bar instead of hitting it.
        engine::Tweens::Of(GetEngine())
            .Fill(*damageFiller, std::min(damage + kCrashDamage, 1.0f), kDamageSeconds,
                  engine::Ease::InOutSine);
        return;
    }
    damageFiller->FillAmount(1.0f);
    EventRelay::eventRelay(EventRelay::GameState::LeveFailed, *this);
    Admob_LogHelper::MissionOrLevelFailEventLog("_Level", 1);
}

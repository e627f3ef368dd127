/*
 * Starts the controls' growth and the delayed hiding of the counter together, so the panel goes
 * about half a second after the controls reach full size.
 */
#include "gameplay/Coundown.h"

#include "platform/engine/scene/SceneReference.h"
#include "platform/engine/tween/Tween.h"

namespace {
constexpr double kGrowSeconds = 0.5;
constexpr double kCounterShownSeconds = 1.0;
}  // namespace

void Coundown::ActivateUI() {
    if (engine::SceneObject* controls = engine::Require(*this, controllerUI, "controllerUI")) {
        engine::Tweens::Of(GetEngine())
            .Scale(*controls, engine::Vec3::One(), kGrowSeconds, engine::Ease::Linear);
    }
    // Runs even when controllerUI is unset, so the counter is still hidden.
    StartSequence(HideCounter());
}

engine::Sequence Coundown::HideCounter() {
    co_await engine::WaitSeconds{kCounterShownSeconds};
    if (engine::SceneObject* counter = engine::Require(*this, counterPnl, "counterPnl")) {
        counter->SetSwitchedOn(false);
    }
}

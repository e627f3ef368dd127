/*
 * Merges the slots of the input sources into one set of driving actions, and forgets menu presses
 * through a hook on the Draw phase.
 */
#include "platform/input/InputActions.h"

#include <algorithm>
#include <cmath>

namespace input {

InputActions::InputActions(engine::Engine& engine) {
    engine.AddPhaseHook(engine::FramePhase::Draw, [this] { pressed_.fill(false); });
}

DrivingActions InputActions::Driving() const {
    DrivingActions all;
    for (const DrivingActions& source : sources_) {
        all.throttle = std::max(all.throttle, source.throttle);
        all.brake = std::max(all.brake, source.brake);
        if (std::abs(source.steer) > std::abs(all.steer)) {
            all.steer = source.steer;
        }
        all.handbrake = all.handbrake || source.handbrake;
        all.boost = all.boost || source.boost;
    }
    // Slots may hold values out of range, as limits apply only to the result: a steer of -1.4
    // beats 0.9 and comes out as -1.
    all.throttle = std::clamp(all.throttle, 0.0f, 1.0f);
    all.brake = std::clamp(all.brake, 0.0f, 1.0f);
    all.steer = std::clamp(all.steer, -1.0f, 1.0f);
    return all;
}

}  // namespace input

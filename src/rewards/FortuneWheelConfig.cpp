/*
 * Finds the wheel's settings through a cached handle, formats coin amounts and draws the spin's
 * turns and length at start.
 */
#include "rewards/FortuneWheelConfig.h"

#include "platform/engine/core/NumberText.h"

#include <cstdlib>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Engine.h"

FortuneWheelConfig* FortuneWheelConfig::Instance() {
    static engine::Handle<FortuneWheelConfig> found;
    if (!found && engine::Engine::HasCurrent()) {
        found = engine::Engine::Current().FindFirst<FortuneWheelConfig>();
    }
    return found.Get();
}

std::string FortuneWheelConfig::GetValueFormated(std::int32_t value) {
    return engine::GroupedThousands(value);
}

void FortuneWheelConfig::OnStarted() {
    engine::Random& random = GetEngine().GetRandom();
    // Between leaves out its second argument, so 3 and 5 give 3 or 4.
    speedMultiplier = random.Between(3, 5);
    duration = random.Between(8, 11);
}

#include "rewards/FortuneWheelConfig.h"

#include <cstdlib>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Handle.h"

FortuneWheelConfig* FortuneWheelConfig::Instance() {
    static engine::Handle<FortuneWheelConfig> found;
    if (!found && engine::Engine::HasCurrent()) {
        found = engine::Engine::Current().FindFirst<FortuneWheelConfig>();
    }
    return found.Get();
}

std::string FortuneWheelConfig::GetValueFormated(std::int32_t value) {
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

void FortuneWheelConfig::OnStarted() {
    engine::Random& random = GetEngine().GetRandom();
    speedMultiplier = random.Range(3, 5);
    duration = random.Range(8, 11);
}

#include "app/front/DrawSettings.h"

#include "platform/engine/media/DrawList.h"
#include "profile/CONSTANTS.h"

#include <cstdint>

namespace front {

namespace {

engine::GraphicsQuality StoredQuality(engine::Engine& engine) {
    // Never chosen yet: everything on. Then 0 low, 1 medium, 2 and above high.
    if (!engine.Prefs().HasKey(CONSTANTS::QUALITY)) {
        return engine::GraphicsQuality::High;
    }
    const std::int32_t index = engine.Prefs().GetInt(CONSTANTS::QUALITY);
    return index <= 0   ? engine::GraphicsQuality::Low
           : index == 1 ? engine::GraphicsQuality::Medium
                        : engine::GraphicsQuality::High;
}

}  // namespace

void ApplyDrawSettings(engine::Engine& engine) {
    engine::DrawList::Of(engine).quality = StoredQuality(engine);
}

}  // namespace front

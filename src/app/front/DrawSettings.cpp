/*
 * Copies the stored graphics quality and the pointer's hover point and pressed state into the
 * engine's draw list, reading the stored number anew at each call.
 */
#include "app/front/DrawSettings.h"

#include "platform/engine/media/DrawList.h"
#include "profile/CONSTANTS.h"

#include <cstdint>

namespace front {

namespace {

engine::GraphicsQuality StoredQuality(engine::Engine& engine) {
    // 0 low, 1 medium, 2 and above high.
    const std::int32_t index =
        engine.Prefs().GetInt(CONSTANTS::QUALITY, CONSTANTS::UNCHOSEN_QUALITY);
    // Numbers outside 0 to 2 still give a quality: -1 is low and 7 is high.
    return index <= 0   ? engine::GraphicsQuality::Low
           : index == 1 ? engine::GraphicsQuality::Medium
                        : engine::GraphicsQuality::High;
}

}  // namespace

void ApplyDrawSettings(engine::Engine& engine, const PointerInput& pointers) {
    auto& list = engine::DrawList::Of(engine);
    list.quality = StoredQuality(engine);
    list.pointer = pointers.Hovered();
    list.pointerDown = pointers.AnyDown();
}

}  // namespace front

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/media/Renderer.h"
#include "platform/engine/ui/UiWidgets.h"

/// The catalogue record of one car in the garage.
struct ItemData {
    std::string itemName;
    std::int32_t itemPrice = 0;
    /// Fill fractions of the garage's performance bars; the first four are shown.
    std::vector<float> sliderValue;
    /// Cleared in memory when the car is unlocked by an ad.
    bool isLock = true;
    /// The stored key of the car's unlock state: 0 locked, non-zero unlocked.
    std::string detail;
    std::int32_t unlockConditionNumber = 0;
    bool isCamera = false;
    /// The car's paints, in paint-button order.
    std::vector<engine::Sprite> VehicalSkin;
    /// The car body's material; its main picture is the paint.
    std::shared_ptr<engine::Material> _bodyMat;
};

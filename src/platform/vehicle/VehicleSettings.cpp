/*
 * Loads the steering choice when the settings module is built; a stored number outside 0 to 2
 * leaves the touch-screen default in place.
 */
#include "platform/vehicle/VehicleSettings.h"

namespace vehicle {

VehicleSettings::VehicleSettings(engine::Engine& engine) {
    const std::int32_t stored = engine.Prefs().ReadInt(kStoredChoiceKey);
    if (stored >= 0 && stored <= static_cast<std::int32_t>(MobileController::Gyro)) {
        mobileController = static_cast<MobileController>(stored);
    }
}

VehicleSettings& VehicleSettings::Of(engine::Engine& engine) {
    return engine.Module<VehicleSettings>();
}

}  // namespace vehicle

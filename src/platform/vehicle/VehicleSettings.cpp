#include "platform/vehicle/VehicleSettings.h"

namespace vehicle {

VehicleSettings::VehicleSettings(engine::Engine& /*engine*/) {}

VehicleSettings& VehicleSettings::Of(engine::Engine& engine) {
    return engine.Module<VehicleSettings>();
}

}  // namespace vehicle

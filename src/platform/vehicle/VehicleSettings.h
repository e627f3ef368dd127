#pragma once

#include "platform/engine/core/Engine.h"

namespace vehicle {

/// How the on-screen controls of the player's car steer on a phone.
enum class MobileController { TouchScreen = 0, SteeringWheel = 1, Gyro = 2 };

/// Settings every car of the running game shares; they last as long as the engine, across
/// scene loads.
class VehicleSettings : public engine::EngineModule {
  public:
    explicit VehicleSettings(engine::Engine& engine);
    static VehicleSettings& Of(engine::Engine& engine);

    /// Touch-screen buttons until a steering chooser says otherwise.
    MobileController mobileController = MobileController::TouchScreen;
};

}  // namespace vehicle

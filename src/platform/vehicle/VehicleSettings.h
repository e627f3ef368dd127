#pragma once

#include "platform/engine/scene/Engine.h"

#include <string_view>

namespace vehicle {

/// How the on-screen controls of the player's car steer on a phone.
enum class MobileController { TouchScreen = 0, SteeringWheel = 1, Gyro = 2 };

/// Settings every car of the running game shares; they last as long as the engine, across
/// scene loads.
class VehicleSettings : public engine::EngineModule {
  public:
    /// The stored steering choice: 0 touch-screen buttons, 1 steering wheel, 2 gyro.
    static constexpr std::string_view kStoredChoiceKey = "lastSelectedType";

    /// Starts with the stored steering choice; touch-screen buttons when none is stored.
    explicit VehicleSettings(engine::Engine& engine);
    static VehicleSettings& Of(engine::Engine& engine);

    MobileController mobileController = MobileController::TouchScreen;
};

}  // namespace vehicle

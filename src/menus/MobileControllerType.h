#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/vehicle/VehicleSettings.h"

/// A steering state of the touch controls.
enum class controllerStates : std::int32_t { Gyro = 0, SteeringWheel = 1, TouchScreen = 2 };

/// The steering chooser: its buttons set the vehicle component's mobile controller mode at
/// once and store the choice under "lastSelectedType", which decides the highlight and the
/// mode the vehicle component starts with in the next session.
class MobileControllerType : public engine::Behaviour {
  public:
    static constexpr std::string_view kLastSelectedTypeKey =
        vehicle::VehicleSettings::kStoredChoiceKey;

    controllerStates controlStateType = controllerStates::TouchScreen;
    /// Touch screen, steering wheel, gyro. A button's highlight is the first image among
    /// its children.
    std::vector<engine::Handle<engine::Button>> TypeBtn;

    void touchscreen();
    void steeringwheel();
    void gyro();
    /// Highlights `selected` alone.
    void UnselectAll(engine::Button& selected);

  protected:
    void OnActivated() override;

  private:
    void Choose(std::int32_t stored);
    void HideHighlights();
};

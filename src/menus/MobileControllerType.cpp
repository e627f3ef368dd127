/*
 * Keeps the steering mode in the vehicle settings and the stored choice in step, and lights the
 * matching button. The stored number is the button's place in `TypeBtn`: 0 touch screen, 1
 * steering wheel, 2 gyro. It runs opposite to controllerStates, where Gyro is 0 and TouchScreen is
 * 2, so neither can stand in for the other.
 */
#include "menus/MobileControllerType.h"

#include "menus/ButtonParts.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneReference.h"
#include "platform/vehicle/VehicleSettings.h"

namespace {

void ShowHighlight(const engine::Button& button, bool shown) {
    if (engine::Image* highlight = menus::PartOf<engine::Image>(button)) {
        highlight->enabled = shown;
    }
}

}  // namespace

void MobileControllerType::OnActivated() {
    engine::Preferences& prefs = GetEngine().Prefs();
    // The first opening stores touch screen as the choice, so the key exists from then on.
    if (!prefs.Holds(kLastSelectedTypeKey)) {
        prefs.WriteInt(kLastSelectedTypeKey, 0);
    }
    HideHighlights();
    const std::int32_t stored = prefs.ReadInt(kLastSelectedTypeKey);
    const auto entry = static_cast<std::size_t>(stored);
    // The sign test guards the cast above, which turns a negative number into a huge index. With
    // three buttons, a stored 3 yields nullptr and no button is lit.
    const bool listed = stored >= 0 && entry < TypeBtn.size();
    if (engine::Button* button = engine::Require(*this, listed ? TypeBtn[entry].Get() : nullptr,
                                                 "TypeBtn[" + std::to_string(stored) + "]")) {
        ShowHighlight(*button, true);
    }
}

void MobileControllerType::touchscreen() {
    vehicle::VehicleSettings::Of(GetEngine()).mobileController =
        vehicle::MobileController::TouchScreen;
    Choose(0);
}

void MobileControllerType::steeringwheel() {
    vehicle::VehicleSettings::Of(GetEngine()).mobileController =
        vehicle::MobileController::SteeringWheel;
    Choose(1);
}

void MobileControllerType::gyro() {
    vehicle::VehicleSettings::Of(GetEngine()).mobileController = vehicle::MobileController::Gyro;
    Choose(2);
}

void MobileControllerType::Choose(std::int32_t stored) {
    GetEngine().Prefs().WriteInt(kLastSelectedTypeKey, stored);
}

// Moves the highlight only; the mode and the stored choice change in touchscreen(),
// steeringwheel() and gyro().
void MobileControllerType::UnselectAll(engine::Button& selected) {
    HideHighlights();
    ShowHighlight(selected, true);
}

void MobileControllerType::HideHighlights() {
    for (std::size_t i = 0; i < TypeBtn.size(); ++i) {
        if (engine::Button* button =
                engine::Require(*this, TypeBtn[i], engine::ListField("TypeBtn", i))) {
            ShowHighlight(*button, false);
        }
    }
}

#include "menus/MobileControllerType.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/vehicle/VehicleSettings.h"

namespace {

engine::Image* HighlightOf(const engine::Button& button) {
    const engine::SceneObject& object = button.Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* image = object.Child(i).GetBehaviourInChildren<engine::Image>(true)) {
            return image;
        }
    }
    return nullptr;
}

void ShowHighlight(const engine::Button& button, bool shown) {
    if (engine::Image* highlight = HighlightOf(button)) {
        highlight->enabled = shown;
    }
}

}  // namespace

void MobileControllerType::OnActivated() {
    engine::Preferences& prefs = GetEngine().Prefs();
    if (!prefs.HasKey(kLastSelectedTypeKey)) {
        prefs.SetInt(kLastSelectedTypeKey, 0);
    }
    HideHighlights();
    const std::int32_t stored = prefs.GetInt(kLastSelectedTypeKey);
    const bool valid = stored >= 0 && static_cast<std::size_t>(stored) < TypeBtn.size() &&
                       TypeBtn[static_cast<std::size_t>(stored)];
    if (missing_.Check(valid, *this, "MobileControllerType.TypeBtn")) {
        ShowHighlight(*TypeBtn[static_cast<std::size_t>(stored)], true);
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
    GetEngine().Prefs().SetInt(kLastSelectedTypeKey, stored);
}

void MobileControllerType::UnselectAll(engine::Button& selected) {
    HideHighlights();
    ShowHighlight(selected, true);
}

void MobileControllerType::HideHighlights() {
    for (const auto& button : TypeBtn) {
        if (missing_.Check(static_cast<bool>(button), *this, "MobileControllerType.TypeBtn")) {
            ShowHighlight(*button, false);
        }
    }
}

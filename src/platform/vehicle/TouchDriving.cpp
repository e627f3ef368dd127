#include "platform/vehicle/TouchDriving.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vehicle {

using input::InputActions;
using input::Source;

engine::PressResult Hold(engine::Engine& engine, std::string_view path, bool held) {
    engine::SceneObject* object = engine.FindObject(path);
    if (object == nullptr) {
        return {engine::PressFailure::NotFound, "no object at \"" + std::string(path) + "\""};
    }
    auto* button = object->GetBehaviour<HoldButton>();
    if (button == nullptr) {
        return {engine::PressFailure::NoWidget, "\"" + object->Path() + "\" has no hold button"};
    }
    if (held && !button->CanBeUsed()) {
        return {engine::PressFailure::Inactive, "\"" + object->Path() + "\" cannot be used now"};
    }
    button->Held(held);
    return {};
}

void TouchDriving::Tilt(float degrees) {
    tiltDegrees_ = degrees;
    if (!straightDegrees_) {
        straightDegrees_ = degrees;
    }
    secondsWithoutTilt_ = 0.0f;
}

bool TouchDriving::TiltLost() const {
    return VehicleSettings::Of(GetEngine()).mobileController == MobileController::Gyro &&
           secondsWithoutTilt_ >= tiltLostSeconds;
}

void TouchDriving::OnActivated() {
    straightDegrees_.reset();
    secondsWithoutTilt_ = 0.0f;
    ShowControlsOfMode();
}

void TouchDriving::OnFrameStep() {
    if (secondsWithoutTilt_ < tiltLostSeconds) {
        secondsWithoutTilt_ += GetEngine().RealStepLength();
        // Readings that come again after a loss set straight ahead afresh.
        if (secondsWithoutTilt_ >= tiltLostSeconds) {
            straightDegrees_.reset();
        }
    }
    ShowControlsOfMode();
    Write();
}

void TouchDriving::OnDeactivated() {
    InputActions& actions = InputActions::Of(GetEngine());
    actions.Release(Source::Touch);
    actions.Release(Source::Tilt);
}

bool TouchDriving::HeldAny(TouchAction action) const {
    return std::any_of(buttons.begin(), buttons.end(), [action](const auto& button) {
        return button && button->action == action && button->Held() && button->IsActive();
    });
}

bool TouchDriving::ButtonsSteer() const {
    return VehicleSettings::Of(GetEngine()).mobileController == MobileController::TouchScreen ||
           TiltLost();
}

void TouchDriving::ShowControlsOfMode() {
    const bool buttonsMode = ButtonsSteer();
    const bool wheelMode =
        VehicleSettings::Of(GetEngine()).mobileController == MobileController::SteeringWheel;
    if (!unset_.Missing(*this, steerButtons || !buttonsMode, "steerButtons") && steerButtons) {
        steerButtons->SetActive(buttonsMode);
    }
    if (!unset_.Missing(*this, steeringWheel || !wheelMode, "steeringWheel") && steeringWheel) {
        steeringWheel->Object().SetActive(wheelMode);
    }
    const bool lost = TiltLost();
    if (!unset_.Missing(*this, tiltLostNotice || !lost, "tiltLostNotice") && tiltLostNotice) {
        tiltLostNotice->SetActive(lost);
    }
}

float TouchDriving::TiltSteer() const {
    const float away = tiltDegrees_ - straightDegrees_.value_or(tiltDegrees_);
    const float beyond = std::max(std::abs(away) - tiltDeadZoneDegrees, 0.0f);
    return std::copysign(std::min(beyond / std::max(maxTiltDegrees, 1.0f), 1.0f), away);
}

void TouchDriving::Write() {
    const MobileController mode = VehicleSettings::Of(GetEngine()).mobileController;
    InputActions& actions = InputActions::Of(GetEngine());
    input::DrivingActions touch;
    if (ButtonsSteer()) {
        touch.steer = (HeldAny(TouchAction::SteerRight) ? 1.0f : 0.0f) -
                      (HeldAny(TouchAction::SteerLeft) ? 1.0f : 0.0f);
    } else if (mode == MobileController::SteeringWheel && steeringWheel &&
               steeringWheel->IsActive()) {
        touch.steer = 2.0f * steeringWheel->Value() - 1.0f;
    }
    touch.throttle = HeldAny(TouchAction::Throttle) ? 1.0f : 0.0f;
    touch.brake = HeldAny(TouchAction::Brake) ? 1.0f : 0.0f;
    touch.boost = HeldAny(TouchAction::Boost);
    touch.handbrake = HeldAny(TouchAction::Handbrake);
    actions.From(Source::Touch) = touch;

    actions.Release(Source::Tilt);
    if (mode == MobileController::Gyro && !TiltLost()) {
        actions.From(Source::Tilt).steer = TiltSteer();
    }
}

}  // namespace vehicle

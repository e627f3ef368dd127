/*
 * Turns finger presses, the wheel slider and phone tilt into one set of driving inputs per frame.
 * OnFrameStep takes a waiting tilt reading first, then ages the time since the last one, switches
 * the controls for the current mode and finally writes the inputs. That order matters because
 * ButtonsSteer and TiltLost, which both the display and the output depend on, read the age just
 * updated. Hold stands apart: it drives a button from code through the same pointer events a
 * finger makes.
 */
#include "platform/vehicle/TouchDriving.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/UiPointers.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vehicle {

using input::InputActions;
using input::Source;

// Each failure returns before an event is pushed, so a refused press changes nothing. The finger
// number is computed from the path, so a later call with the same path lifts the finger the
// earlier one put down.
engine::PressResult Hold(engine::Engine& engine, std::string_view path, bool held) {
    engine::SceneObject* object = engine.FindObject(path);
    if (object == nullptr) {
        return {engine::PressFailure::NotFound, "no object at \"" + std::string(path) + "\""};
    }
    auto* button = object->GetBehaviour<HoldButton>();
    if (button == nullptr) {
        return {engine::PressFailure::NoWidget, "\"" + object->Path() + "\" has no hold button"};
    }
    // Asked only of a press: a lift must get through even after the button has become unusable, or
    // its finger would stay down.
    if (held && !button->CanBeUsed()) {
        return {engine::PressFailure::Inactive, "\"" + object->Path() + "\" cannot be used now"};
    }
    // A finger of its own for each button, put on or lifted at the button's centre.
    const auto finger = engine::kHelperPointer - 1 -
                        static_cast<std::int64_t>(std::hash<std::string_view>{}(path) % 100000);
    const engine::Vec2 at = engine::PlacementOf(*object).rect.Center();
    if (held && engine::HitTest(engine, at) != button) {
        return {engine::PressFailure::Covered, "\"" + object->Path() + "\" is covered"};
    }
    using Kind = engine::InputEvent::Kind;
    auto& events = engine::InputEvents::Of(engine);
    engine::UiPointers::Of(engine);
    events.Push(
        engine::InputEvent::Pointer(held ? Kind::PointerDown : Kind::PointerUp, finger, at));
    events.Deliver();
    return {};
}

// The first reading after a reset becomes straight ahead, so it steers nothing itself; later
// readings are measured against it.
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

// The zeroed timer gives the sensor tiltLostSeconds to deliver a first reading before the steer
// buttons stand in.
void TouchDriving::OnActivated() {
    straightDegrees_.reset();
    secondsWithoutTilt_ = 0.0f;
    ShowControlsOfMode();
}

void TouchDriving::OnFrameStep() {
    if (const std::optional<float> tilt = InputActions::Of(GetEngine()).TakeTilt()) {
        Tilt(*tilt);
    }
    // Counting stops at the limit, so the reset below happens once per loss and not on each frame
    // without readings.
    if (secondsWithoutTilt_ < tiltLostSeconds) {
        secondsWithoutTilt_ += GetEngine().RealStepLength();
        // Readings that come again after a loss set straight ahead afresh.
        if (secondsWithoutTilt_ >= tiltLostSeconds) {
            straightDegrees_.reset();
        }
    }
    // Switched before Write, which counts a button or the wheel only while it is active.
    ShowControlsOfMode();
    Write();
}

// Clears both sources this class writes, so a pedal or tilt from the last frame does not keep
// driving the car.
void TouchDriving::OnDeactivated() {
    InputActions& actions = InputActions::Of(GetEngine());
    actions.Release(Source::Touch);
    actions.Release(Source::Tilt);
}

// Empty handles are skipped, and several buttons may share an action: one of them held is enough.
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
    // A handle may be empty while its mode is off, and that is not reported; the second test
    // therefore still guards the call. The wheel and the notice follow the same pattern.
    if (!unset_.Missing(*this, steerButtons || !buttonsMode, "steerButtons") && steerButtons) {
        steerButtons->SetSwitchedOn(buttonsMode);
    }
    if (!unset_.Missing(*this, steeringWheel || !wheelMode, "steeringWheel") && steeringWheel) {
        steeringWheel->Object().SetSwitchedOn(wheelMode);
    }
    const bool lost = TiltLost();
    if (!unset_.Missing(*this, tiltLostNotice || !lost, "tiltLostNotice") && tiltLostNotice) {
        tiltLostNotice->SetSwitchedOn(lost);
    }
}

// With a dead zone of 2 and a maximum of 30, a tilt 17 degrees from straight ahead gives (17 - 2)
// / 30 = 0.5, and full lock comes at 32. Subtracting the dead zone makes steering grow from zero
// at its edge instead of jumping. Before a first reading the result is zero.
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
        // Left and right held together cancel to zero.
        touch.steer = (HeldAny(TouchAction::SteerRight) ? 1.0f : 0.0f) -
                      (HeldAny(TouchAction::SteerLeft) ? 1.0f : 0.0f);
    } else if (mode == MobileController::SteeringWheel && steeringWheel &&
               steeringWheel->IsActive()) {
        // Maps the slider's 0 to 1 onto -1 to 1: 0.5 gives 0 and 0.75 gives 0.5.
        touch.steer = 2.0f * steeringWheel->Value() - 1.0f;
    }
    touch.throttle = HeldAny(TouchAction::Throttle) ? 1.0f : 0.0f;
    touch.brake = HeldAny(TouchAction::Brake) ? 1.0f : 0.0f;
    touch.boost = HeldAny(TouchAction::Boost);
    touch.handbrake = HeldAny(TouchAction::Handbrake);
    actions.From(Source::Touch) = touch;

    // Released on each write, so the last tilt does not go on steering once the mode changes or
    // the readings stop.
    actions.Release(Source::Tilt);
    if (mode == MobileController::Gyro && !TiltLost()) {
        actions.From(Source::Tilt).steer = TiltSteer();
    }
}

}  // namespace vehicle

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiWidgets.h"
#include "platform/world/UnsetReport.h"

namespace vehicle {

/// What an on-screen driving button does while a finger holds it.
enum class TouchAction { SteerLeft, SteerRight, Throttle, Brake, Boost, Handbrake };

/// An on-screen button that acts while it is held (a pedal, a steering button). Letting go,
/// or the button leaving the screen, releases it.
class HoldButton : public engine::Control {
  public:
    TouchAction action = TouchAction::Brake;

    bool Held() const { return held_; }

    void PointerPressed(engine::Vec2 /*place*/) override { held_ = CanBeUsed(); }
    bool PointerReleased(bool /*over*/) override {
        held_ = false;
        return false;
    }
    void PressCancelled() override { held_ = false; }
    /// A pedal held while driving leaves the menus' focus alone.
    bool TakesFocus() const override { return false; }

  protected:
    void OnDeactivated() override { held_ = false; }

  private:
    bool held_ = false;
};

/// Puts a finger on (or lifts it from) the hold button at `path`, as a player would, by a
/// pointer pressed or let go at its centre: only while the button can be used and nothing
/// over it takes the press; lifting always works.
engine::PressResult Hold(engine::Engine& engine, std::string_view path, bool held);

/// The on-screen driving controls of the player's car. Each frame step it shows the controls
/// of the vehicle settings' mobile controller mode and writes what they ask to the input
/// actions: steering from the left and right buttons (touch screen), the steering wheel
/// (its slider, 0.5 straight ahead) or the phone's tilt (gyro, written as the tilt source);
/// gas, brake, boost and handbrake from their buttons in every mode. The car drives only
/// while the gas pedal is held. The tilt is measured from the angle the phone is held at
/// when its first reading of play comes (straight ahead), with a dead zone; when no reading
/// comes for a while (no sensor, or no permission to read it), the steer buttons stand in
/// and a notice says so, until readings come again. The steer buttons' group and the wheel
/// are needed only in their own mode.
class TouchDriving : public engine::Behaviour {
  public:
    std::vector<engine::Handle<HoldButton>> buttons;
    /// The left and right buttons' group, shown in touch-screen mode only.
    engine::Handle<engine::SceneObject> steerButtons;
    /// Shown in steering-wheel mode only.
    engine::Handle<engine::Slider> steeringWheel;
    /// The one line shown while the steer buttons stand in for a lost tilt.
    engine::Handle<engine::SceneObject> tiltLostNotice;
    /// Tilt in degrees from straight ahead, beyond the dead zone, that gives full lock.
    float maxTiltDegrees = 30.0f;
    /// Tilt in degrees either side of straight ahead that does not steer.
    float tiltDeadZoneDegrees = 2.0f;
    /// Real seconds without a reading after which the tilt counts as lost.
    float tiltLostSeconds = 1.5f;

    /// A reading of the phone's tilt in degrees, right side down positive.
    void Tilt(float degrees);
    /// Whether the steer buttons stand in for a lost tilt now.
    bool TiltLost() const;

  protected:
    void OnActivated() override;
    void OnFrameStep() override;
    void OnDeactivated() override;

  private:
    bool HeldAny(TouchAction action) const;
    bool ButtonsSteer() const;
    void ShowControlsOfMode();
    void Write();
    float TiltSteer() const;

    float tiltDegrees_ = 0.0f;
    /// The tilt that counts as straight ahead; none until the first reading of play.
    std::optional<float> straightDegrees_;
    float secondsWithoutTilt_ = 0.0f;
    world::UnsetReport unset_;
};

}  // namespace vehicle

/*
 * Translates SDL events into the engine's own and pushes them to its InputEvents queue. Handle()
 * sorts each event by type to a small translator, which drops what the game has no code for and
 * brings values to the engine's units: pixels for pointers, -1 to 1 for axes. Mouse scaling
 * depends on pixelsPerPoint, which the owner must update whenever the window changes. Gamepads are
 * the one lasting state: pads_ holds the open handles, filled and emptied by the device events and
 * used by Rumble().
 */
#include "app/desktop/DesktopInput.h"

#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/input/Bindings.h"

#include <cstddef>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace desktop {

using engine::InputEvent;
using engine::KeyCode;
using engine::Vec2;
using Kind = InputEvent::Kind;

namespace {

// The mouse takes the finger slot no touch uses.
constexpr SDL_FingerID kMouse = -1;
// A fraction of full travel, applied to the triggers as well as the stick.
constexpr float kStickDeadZone = 0.15f;

// Values past the dead zone are not rescaled, so output jumps from 0 to about 0.15: 4000 gives
// 0.12 and becomes 0, 5000 gives 0.153 and passes. The clamp is for -32768, which would come out
// just below -1.
float Axis(Sint16 value) {
    const float v = static_cast<float>(value) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// Scancodes name a key's place and not its letter, so W, A, S and D keep their positions on other
// keyboard layouts. Both shift keys, and both enter keys, share one code.
std::optional<KeyCode> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return KeyCode::Up;
        case SDL_SCANCODE_DOWN:
            return KeyCode::Down;
        case SDL_SCANCODE_LEFT:
            return KeyCode::Left;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::Right;
        case SDL_SCANCODE_W:
            return KeyCode::W;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_S:
            return KeyCode::S;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::Shift;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Enter;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        default:
            return std::nullopt;
    }
}

// Buttons are translated to their position on the pad. Those without a case, such as the left
// shoulder, give nothing and are dropped by PadButton().
std::optional<engine::PadButton> ButtonOf(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

DesktopInput::DesktopInput(engine::Engine& engine)
    : engine_(engine), events_(engine::InputEvents::Of(engine)) {
    input::Bindings::Of(engine);
}

DesktopInput::~DesktopInput() {
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad);
    }
}

void DesktopInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            Mouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(event.tfinger);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` changes its meaning between the two device events: here it is a device
            // index, good only for opening, while on removal it is the instance id that pads_ is
            // keyed by.
            OpenPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(event.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(event.cbutton);
            break;
        default:
            break;
    }
}

void DesktopInput::Key(const SDL_KeyboardEvent& key) {
    const std::optional<KeyCode> code = KeyOf(key.keysym.scancode);
    // Auto-repeat is left out, so a held key gives one press and one release.
    if (!code || key.repeat != 0) {
        return;
    }
    events_.Push(
        InputEvent::Key(*code, key.type == SDL_KEYDOWN, (key.keysym.mod & KMOD_SHIFT) != 0));
}

void DesktopInput::Mouse(const SDL_Event& event) {
    // Touches come as fingers too; their copies as mouse events are left out.
    const bool motion = event.type == SDL_MOUSEMOTION;
    // `which` sits in a different member of the event union for motion and for buttons, so the
    // type decides where to read it.
    if ((motion ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID) {
        return;
    }
    // With a scale of 2, a click at point (100, 50) becomes pixel (200, 100).
    const Vec2 at =
        motion ? Vec2{event.motion.x * pixelsPerPoint.x, event.motion.y * pixelsPerPoint.y}
               : Vec2{event.button.x * pixelsPerPoint.x, event.button.y * pixelsPerPoint.y};
    if (motion) {
        // Moves are passed on whether or not a button is held; of the buttons, only the left one
        // counts.
        events_.Push(InputEvent::Pointer(Kind::PointerMove, kMouse, at));
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        events_.Push(InputEvent::Pointer(
            event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, kMouse, at));
    }
}

void DesktopInput::Finger(const SDL_TouchFingerEvent& finger) {
    const Vec2 screen = engine::UiScreen::Of(engine_).pixelSize;
    // SDL gives finger positions as 0 to 1 of the window, so they are multiplied by the drawing
    // size and need no pixelsPerPoint: 0.5 on a 2560-pixel width is 1280.
    const Vec2 at{finger.x * screen.x, finger.y * screen.y};
    const Kind kind = finger.type == SDL_FINGERDOWN     ? Kind::PointerDown
                      : finger.type == SDL_FINGERMOTION ? Kind::PointerMove
                                                        : Kind::PointerUp;
    events_.Push(InputEvent::Pointer(kind, finger.fingerId, at));
}

void DesktopInput::PadButton(const SDL_ControllerButtonEvent& button) {
    if (const auto code = ButtonOf(button.button)) {
        events_.Push(InputEvent::Pad(*code, button.type == SDL_CONTROLLERBUTTONDOWN));
    }
}

void DesktopInput::PadAxis(const SDL_ControllerAxisEvent& axis) {
    // Scaled before the axis is known, which works for both kinds: sticks run from -1 to 1,
    // triggers from 0 to 1. Axes without a case are ignored.
    const float value = Axis(axis.value);
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            events_.Push(InputEvent::PadAxisMoved(engine::PadAxis::LeftX, value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            events_.Push(InputEvent::PadAxisMoved(engine::PadAxis::LeftTrigger, value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            events_.Push(InputEvent::PadAxisMoved(engine::PadAxis::RightTrigger, value));
            break;
        default:
            break;
    }
}

void DesktopInput::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        return;
    }
    // The instance id stays with the pad for as long as it is connected, unlike the device index,
    // which shifts as others come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.contains(id)) {
        // Opening a pad that is already open returns the same handle with one more reference; this
        // close gives that reference back and leaves the pad open.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    engine::Log::Info(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

void DesktopInput::ClosePad(SDL_JoystickID id) {
    // An id that is not in the map, such as a pad that failed to open, is ignored and sends no
    // releases.
    if (const auto found = pads_.find(id); found != pads_.end()) {
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
        // What the pad held is let go with it.
        for (std::size_t b = 0; b < static_cast<std::size_t>(engine::PadButton::Count); ++b) {
            // The enum is walked by number, so new buttons are covered as long as the values run
            // on from 0 and Count stays last. The same holds for the axes below.
            events_.Push(InputEvent::Pad(static_cast<engine::PadButton>(b), false));
        }
        for (std::size_t a = 0; a < static_cast<std::size_t>(engine::PadAxis::Count); ++a) {
            events_.Push(InputEvent::PadAxisMoved(static_cast<engine::PadAxis>(a), 0.0f));
        }
    }
}

void DesktopInput::Rumble(float strength) {
    // The clamp keeps the product within 16 bits. A strength of 0.5 gives 32767 for the
    // low-frequency motor and 16383 for the high one, for 250 ms; a new call replaces a rumble
    // still running.
    const auto low = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerRumble(pad, low, low / 2, 250);
    }
}

}  // namespace desktop

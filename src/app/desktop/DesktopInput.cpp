#include "app/desktop/DesktopInput.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/input/InputActions.h"

#include <cmath>
#include <limits>
#include <vector>

namespace desktop {

using engine::Vec2;
using input::MenuAction;

namespace {

// The mouse takes the finger slot no touch uses.
constexpr SDL_FingerID kMouse = -1;
constexpr float kStickDeadZone = 0.15f;

float Axis(Sint16 value) {
    const float v = static_cast<float>(value) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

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
            OpenPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                padAxes_[event.caxis.axis] = Axis(event.caxis.value);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) {
                break;
            }
            padButtons_[event.cbutton.button] = down;
            if (!down) {
                break;
            }
            if (pointers.AdTakesKey(event.cbutton.button == SDL_CONTROLLER_BUTTON_B)) {
                break;
            }
            auto& actions = input::InputActions::Of(engine_);
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_START:
                    actions.Press(MenuAction::Pause);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    actions.Press(MenuAction::Confirm);
                    pointers.PressSelected();
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    actions.Press(MenuAction::Back);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    actions.Press(MenuAction::NavigateUp);
                    MoveSelection(0, -1, false);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    actions.Press(MenuAction::NavigateDown);
                    MoveSelection(0, 1, false);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    actions.Press(MenuAction::NavigateLeft);
                    MoveSelection(-1, 0, false);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    actions.Press(MenuAction::NavigateRight);
                    MoveSelection(1, 0, false);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

void DesktopInput::Key(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (key.type == SDL_KEYUP) {
        keys_.erase(code);
        return;
    }
    keys_.insert(code);
    if (key.repeat != 0) {
        return;
    }
    if (pointers.AdTakesKey(code == SDL_SCANCODE_ESCAPE)) {
        return;
    }
    auto& actions = input::InputActions::Of(engine_);
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            actions.Press(MenuAction::Pause);
            actions.Press(MenuAction::Back);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            actions.Press(MenuAction::Confirm);
            pointers.PressSelected();
            break;
        case SDL_SCANCODE_TAB:
            MoveSelection(shift ? -1 : 1, 0, true);
            break;
        case SDL_SCANCODE_UP:
            actions.Press(MenuAction::NavigateUp);
            MoveSelection(0, -1, false);
            break;
        case SDL_SCANCODE_DOWN:
            actions.Press(MenuAction::NavigateDown);
            MoveSelection(0, 1, false);
            break;
        case SDL_SCANCODE_LEFT:
            actions.Press(MenuAction::NavigateLeft);
            MoveSelection(-1, 0, false);
            break;
        case SDL_SCANCODE_RIGHT:
            actions.Press(MenuAction::NavigateRight);
            MoveSelection(1, 0, false);
            break;
        default:
            break;
    }
}

void DesktopInput::WriteActions() {
    const auto held = [this](std::initializer_list<SDL_Scancode> codes) {
        for (const SDL_Scancode c : codes) {
            if (keys_.contains(c)) {
                return true;
            }
        }
        return false;
    };
    auto& actions = input::InputActions::Of(engine_);
    input::DrivingActions& keyboard = actions.From(input::Source::Keyboard);
    keyboard.throttle = held({SDL_SCANCODE_W, SDL_SCANCODE_UP}) ? 1.0f : 0.0f;
    keyboard.brake = held({SDL_SCANCODE_S, SDL_SCANCODE_DOWN}) ? 1.0f : 0.0f;
    keyboard.steer = (held({SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}) ? 1.0f : 0.0f) -
                     (held({SDL_SCANCODE_A, SDL_SCANCODE_LEFT}) ? 1.0f : 0.0f);
    keyboard.handbrake = held({SDL_SCANCODE_SPACE});
    keyboard.boost = held({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT});

    input::DrivingActions& pad = actions.From(input::Source::Gamepad);
    pad.steer = padAxes_[SDL_CONTROLLER_AXIS_LEFTX];
    pad.throttle = std::max(padAxes_[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], 0.0f);
    pad.brake = std::max(padAxes_[SDL_CONTROLLER_AXIS_TRIGGERLEFT], 0.0f);
    pad.handbrake = padButtons_[SDL_CONTROLLER_BUTTON_X];
    pad.boost =
        padButtons_[SDL_CONTROLLER_BUTTON_RIGHTSHOULDER] || padButtons_[SDL_CONTROLLER_BUTTON_Y];

    // A full-screen ad stands in front of the game: nothing drives under it. A key still held
    // when it closes drives again.
    if (pointers.AdCovers()) {
        keyboard = {};
        pad = {};
    }
}

void DesktopInput::Mouse(const SDL_Event& event) {
    // Touches come as fingers too; their copies as mouse events are left out.
    const bool motion = event.type == SDL_MOUSEMOTION;
    if ((motion ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID) {
        return;
    }
    const Vec2 at =
        motion ? Vec2{event.motion.x * pixelsPerPoint.x, event.motion.y * pixelsPerPoint.y}
               : Vec2{event.button.x * pixelsPerPoint.x, event.button.y * pixelsPerPoint.y};
    pointers.Hover(at);
    if (motion) {
        pointers.Moved(kMouse, at);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        event.type == SDL_MOUSEBUTTONDOWN ? pointers.Down(kMouse, at) : pointers.Up(kMouse, at);
    }
}

void DesktopInput::Finger(const SDL_TouchFingerEvent& finger) {
    const Vec2 screen = engine::UiScreen::Of(engine_).pixelSize;
    const Vec2 at{finger.x * screen.x, finger.y * screen.y};
    if (finger.type == SDL_FINGERDOWN) {
        pointers.Down(finger.fingerId, at);
    } else if (finger.type == SDL_FINGERMOTION) {
        pointers.Moved(finger.fingerId, at);
    } else {
        pointers.Up(finger.fingerId, at);
    }
}

void DesktopInput::MoveSelection(int dx, int dy, bool cycle) {
    struct Candidate {
        engine::SceneObject* object;
        Vec2 center;
    };
    std::vector<Candidate> usable;
    // Only controls a click could reach: a panel over the screen takes the selection to its
    // own buttons, away from those it covers.
    engine::VisitInDrawOrder(
        engine_, [&](engine::SceneObject& object, const engine::UiPlacement& placement) {
            engine::Control* control = object.GetBehaviour<engine::Control>();
            if (control != nullptr && control->CanBeUsed() && placement.rect.size.x > 0 &&
                placement.rect.size.y > 0 &&
                engine::HitTest(engine_, placement.rect.Center()) == control) {
                usable.push_back({&object, placement.rect.Center()});
            }
        });
    auto& selection = engine::Selection::Of(engine_);
    engine::SceneObject* current = selection.Selected();
    const auto at = std::find_if(usable.begin(), usable.end(),
                                 [current](const Candidate& c) { return c.object == current; });
    if (usable.empty() || (at == usable.end() && !cycle)) {
        // Arrows only move a selection the player has started (Tab or a click); while driving
        // they steer.
        return;
    }
    if (cycle) {
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(usable.size());
        const std::ptrdiff_t i = at == usable.end() ? (dx > 0 ? -1 : 0) : at - usable.begin();
        selection.Select(*usable[static_cast<std::size_t>(((i + dx) % n + n) % n)].object);
        return;
    }
    // The nearest control in the arrow's direction, leaning towards straight ahead.
    const Vec2 from = at->center;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : usable) {
        const Vec2 d = c.center - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        if (c.object == current || along <= 1.0f) {
            continue;
        }
        const float across = std::abs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best != nullptr) {
        selection.Select(*best->object);
    }
}

void DesktopInput::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.contains(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    engine::Log::Info(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

void DesktopInput::ClosePad(SDL_JoystickID id) {
    if (const auto found = pads_.find(id); found != pads_.end()) {
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
        std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
        std::fill(std::begin(padButtons_), std::end(padButtons_), false);
    }
}

void DesktopInput::ReleaseHeld() {
    keys_.clear();
    pointers.ReleaseAll();
}

void DesktopInput::Rumble(float strength) {
    const auto low = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerRumble(pad, low, low / 2, 250);
    }
}

}  // namespace desktop

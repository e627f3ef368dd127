#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"

#include <SDL.h>

#include <map>

namespace desktop {

/// Turns SDL's keys, mouse, fingers and gamepads into the engine's input events (the
/// bindings and the widgets read them), and rumbles the pads.
class DesktopInput {
  public:
    explicit DesktopInput(engine::Engine& engine);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Window points to drawing pixels (above 1 on high-DPI screens).
    engine::Vec2 pixelsPerPoint{1, 1};

    void Handle(const SDL_Event& event);
    /// Rumbles every open pad (a crash), `strength` 0 to 1.
    void Rumble(float strength);

  private:
    void Key(const SDL_KeyboardEvent& key);
    void Mouse(const SDL_Event& event);
    void Finger(const SDL_TouchFingerEvent& finger);
    void PadButton(const SDL_ControllerButtonEvent& button);
    void PadAxis(const SDL_ControllerAxisEvent& axis);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    engine::Engine& engine_;
    engine::InputEvents& events_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace desktop

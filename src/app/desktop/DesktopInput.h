#pragma once

#include "app/front/PointerInput.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Math.h"

#include <SDL.h>

#include <map>
#include <set>

namespace desktop {

/// Turns SDL events into the game's input: held keys and the gamepad into the input actions'
/// keyboard and gamepad slots, menu keys into menu presses and selection moves, the mouse and
/// fingers into the pointers (the ads over the game, then the widgets).
class DesktopInput {
  public:
    explicit DesktopInput(engine::Engine& engine) : pointers(engine), engine_(engine) {}
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Window points to drawing pixels (above 1 on high-DPI screens).
    engine::Vec2 pixelsPerPoint{1, 1};
    /// The mouse and fingers. Its ads, when set, also take every menu key while a full-screen
    /// ad covers the game.
    front::PointerInput pointers;

    void Handle(const SDL_Event& event);
    /// Writes the held keys and the pad's sticks into the input actions; once per frame.
    void WriteActions();
    /// Lets go of every held key and pointer (the window lost the focus and will not hear
    /// them released).
    void ReleaseHeld();
    /// Rumbles every open pad (a crash), `strength` 0 to 1.
    void Rumble(float strength);

  private:
    void Key(const SDL_KeyboardEvent& key);
    void Mouse(const SDL_Event& event);
    void Finger(const SDL_TouchFingerEvent& finger);
    void MoveSelection(int dx, int dy, bool cycle);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    engine::Engine& engine_;
    std::set<SDL_Scancode> keys_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float padAxes_[SDL_CONTROLLER_AXIS_MAX]{};
    bool padButtons_[SDL_CONTROLLER_BUTTON_MAX]{};
};

}  // namespace desktop

#pragma once

#include "app/desktop/AdOverlay.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiWidgets.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <set>

namespace desktop {

/// Turns SDL events into the game's input: held keys and the gamepad into the input actions'
/// keyboard and gamepad slots, menu keys into menu presses and selection moves, mouse and
/// fingers into clicks on the ads or, slider drags and drag-handle drags through the engine's hit
/// test.
class DesktopInput {
  public:
    explicit DesktopInput(engine::Engine& engine) : engine_(engine) {}
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Window points to drawing pixels (above 1 on high-DPI screens).
    engine::Vec2 pixelsPerPoint{1, 1};
    /// Runs when a click or Enter presses a control (the UI click sound).
    std::function<void()> onPress;
    /// The ads over the game, when set: they take the pointer before the widgets, and every
    /// menu key while a full-screen ad covers the game.
    AdOverlay* ads = nullptr;

    void Handle(const SDL_Event& event);
    /// Writes the held keys and the pad's sticks into the input actions; once per frame.
    void WriteActions();
    /// Where the mouse is, in drawing pixels, and whether a button is held.
    std::optional<engine::Vec2> Pointer() const { return pointer_; }
    bool PointerDown() const { return !pointers_.empty(); }
    /// Lets go of every held key and pointer (the window lost the focus and will not hear
    /// them released).
    void ReleaseHeld();
    /// Rumbles every open pad (a crash), `strength` 0 to 1.
    void Rumble(float strength);

  private:
    struct Held {
        engine::Handle<engine::Control> control;
        engine::Vec2 start;
        bool onAds = false;
    };
    void Key(const SDL_KeyboardEvent& key);
    void PointerDownAt(SDL_FingerID id, engine::Vec2 at);
    void PointerMovedTo(SDL_FingerID id, engine::Vec2 at);
    void PointerUpAt(SDL_FingerID id, engine::Vec2 at);
    void MoveSelection(int dx, int dy, bool cycle);
    void ConfirmSelection();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    engine::Engine& engine_;
    std::set<SDL_Scancode> keys_;
    std::map<SDL_FingerID, Held> pointers_;
    std::optional<engine::Vec2> pointer_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    float padAxes_[SDL_CONTROLLER_AXIS_MAX]{};
    bool padButtons_[SDL_CONTROLLER_BUTTON_MAX]{};
};

}  // namespace desktop

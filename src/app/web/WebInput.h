#pragma once

#include "app/front/PointerInput.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Math.h"

#include <bitset>

namespace web {

/// The keys the page passes on, by the number the page's front end gives them.
enum class Key { Up, Down, Left, Right, W, A, S, D, Space, Shift, Escape, Enter, Count };

/// The page's keyboard, mouse and fingers as the game's input: held keys into the keyboard's
/// input actions, menu keys into menu presses (only Escape, to close it, while a full-screen
/// ad covers the game), the mouse and fingers into the pointers (the ads over the game, then
/// the widgets); the phone's tilt into the on-screen driving's tilt.
class WebInput {
  public:
    explicit WebInput(engine::Engine& engine) : pointers(engine), engine_(engine) {}

    /// The mouse and fingers, at canvas pixels.
    front::PointerInput pointers;

    void KeyChanged(Key key, bool down);
    /// A pointer `id` went down, moved or went up at `at`; it hovers where it is.
    void PointerDown(int id, engine::Vec2 at);
    void PointerMoved(int id, engine::Vec2 at);
    void PointerUp(int id, engine::Vec2 at) { pointers.Up(id, at); }
    /// No pointer hovers any more (a finger lifted, the mouse left the page).
    void PointerGone() { pointers.Hover(std::nullopt); }
    /// The phone's tilt, right side down positive, in degrees.
    void Tilt(float degrees);
    /// Writes the held keys into the input actions; once per frame.
    void WriteActions();
    /// Lets go of every key and pointer (the page was hidden and will not hear them end).
    void ReleaseHeld();

  private:
    engine::Engine& engine_;
    std::bitset<static_cast<std::size_t>(Key::Count)> keys_;
};

}  // namespace web

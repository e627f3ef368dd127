#pragma once

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiWidgets.h"

#include <bitset>
#include <functional>
#include <map>
#include <optional>

namespace web {

/// The keys the page passes on, by the number the page's front end gives them.
enum class Key { Up, Down, Left, Right, W, A, S, D, Space, Shift, Escape, Enter, Count };

/// The page's keyboard, mouse and fingers as the game's input: held keys into the keyboard's
/// input actions, menu keys into menu presses, pointers into clicks, hold buttons (the
/// on-screen pedals and steering), slider drags and drag-handle drags through the engine's
/// hit test; the phone's tilt into the on-screen driving's tilt.
class WebInput {
  public:
    explicit WebInput(engine::Engine& engine) : engine_(engine) {}

    /// Runs when a click or Enter presses a control (the UI click sound).
    std::function<void()> onPress;

    void KeyChanged(Key key, bool down);
    /// A pointer `id` went down, moved or went up at `at` (canvas pixels).
    void PointerDown(int id, engine::Vec2 at);
    void PointerMoved(int id, engine::Vec2 at);
    void PointerUp(int id, engine::Vec2 at);
    /// No pointer hovers any more (a finger lifted, the mouse left the page).
    void PointerGone() { pointer_.reset(); }
    /// The phone's tilt, right side down positive, in degrees.
    void Tilt(float degrees);
    /// Writes the held keys into the input actions; once per frame.
    void WriteActions();
    /// Lets go of every key and pointer (the page was hidden and will not hear them end).
    void ReleaseHeld();

    std::optional<engine::Vec2> Pointer() const { return pointer_; }
    bool PointerIsDown() const { return !pointers_.empty(); }

  private:
    struct Held {
        engine::Handle<engine::Control> control;
    };
    void Release(Held& held);

    engine::Engine& engine_;
    std::bitset<static_cast<std::size_t>(Key::Count)> keys_;
    std::map<int, Held> pointers_;
    std::optional<engine::Vec2> pointer_;
};

}  // namespace web

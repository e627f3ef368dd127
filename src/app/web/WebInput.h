#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"

namespace web {

/// What the page reports of a pointer, by the number the page's front end sends.
enum class PagePointer { Down, Moved, Up, Cancelled, Left, Count };

/// The page's keyboard, mouse, fingers, the phone's tilt and the page's visibility as the
/// engine's input events (the bindings and the widgets read them).
class WebInput {
  public:
    explicit WebInput(engine::Engine& engine);

    /// A key by its engine::KeyCode number (the page sends those); others are left out.
    void KeyChanged(int code, bool down, bool shift = false);
    /// A pointer `id` at `at`, canvas pixels; kinds outside PagePointer are left out.
    void Pointer(int kind, int id, engine::Vec2 at);
    /// The phone's tilt, right side down positive, in degrees.
    void Tilt(float degrees);
    /// The page was hidden (it hears no key or pointer end meanwhile) or shown again.
    void Hidden(bool hidden);

  private:
    engine::InputEvents& events_;
};

}  // namespace web

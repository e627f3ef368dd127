/*
 * Turns the plain numbers the page sends into engine input events, dropping key codes and pointer
 * kinds out of range before they are cast or used as an index.
 */
#include "app/web/WebInput.h"

#include "platform/input/Bindings.h"

namespace web {

using engine::InputEvent;
using Kind = InputEvent::Kind;

WebInput::WebInput(engine::Engine& engine) : events_(engine::InputEvents::Of(engine)) {
    input::Bindings::Of(engine);
}

void WebInput::KeyChanged(int code, bool down, bool shift) {
    if (code < 0 || code >= static_cast<int>(engine::KeyCode::Count)) {
        return;
    }
    events_.Push(InputEvent::Key(static_cast<engine::KeyCode>(code), down, shift));
}

void WebInput::Pointer(int kind, int id, engine::Vec2 at) {
    // In the order of PagePointer, whose number is the index: 3, Cancelled, picks PointerCancel. A
    // new kind needs an entry in both.
    static constexpr Kind kKinds[] = {Kind::PointerDown, Kind::PointerMove, Kind::PointerUp,
                                      Kind::PointerCancel, Kind::PointerLeave};
    if (kind < 0 || kind >= static_cast<int>(PagePointer::Count)) {
        return;
    }
    events_.Push(InputEvent::Pointer(kKinds[kind], id, at));
}

void WebInput::Tilt(float degrees) {
    events_.Push({.kind = Kind::Tilt, .value = degrees});
}

void WebInput::Hidden(bool hidden) {
    events_.Focus(!hidden);
}

}  // namespace web

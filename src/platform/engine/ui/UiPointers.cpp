/*
 * Turns pointer events into calls on the control that was under the pointer when it went down. A
 * press runs one hit test and stores the control under the pointer's id; later moves, the release
 * or a cancel look that id up, so they reach the same control wherever the pointer is by then.
 * Controls are held by handle and checked again before each later call, because one may be gone
 * before its pointer lets go.
 */
#include "platform/engine/ui/UiPointers.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"

#include <utility>

namespace engine {

using Kind = InputEvent::Kind;

// For a rect 200 wide centred at x 300, a point at x 350 gives 50 * 2 / 200 = 0.5. An axis of no
// size gives 0 instead of dividing by zero. The result is not clamped.
Vec2 PlaceIn(const PixelRect& rect, Vec2 at) {
    const Vec2 c = rect.Center();
    return {rect.size.x > 0 ? (at.x - c.x) * 2 / rect.size.x : 0.0f,
            rect.size.y > 0 ? (at.y - c.y) * 2 / rect.size.y : 0.0f};
}

UiPointers::UiPointers(Engine& engine) : engine_(engine) {
    InputEvents::Of(engine).AddReader(ReaderOrder::Widgets, *this);
}

bool UiPointers::Read(const InputEvent& event, bool taken) {
    switch (event.kind) {
        case Kind::PointerDown:
            // A press that another reader took still moves the hover point, but no control counts
            // as hovered until a later event runs a hit test.
            if (taken) {
                hoverPoint_ = event.at;
                hovered_.Reset();
            } else {
                Down(event.pointer, event.at);
            }
            return !taken && pressed_.contains(event.pointer);
        case Kind::PointerMove:
            Hover(event.at);
            if (const auto found = pressed_.find(event.pointer); found != pressed_.end()) {
                if (Control* control = found->second.Get()) {
                    control->PointerDragged(PlaceIn(PlacementOf(control->Object()).rect, event.at));
                }
            }
            return false;
        case Kind::PointerUp:
            Up(event.pointer, event.at);
            return false;
        case Kind::PointerCancel:
            if (const auto found = pressed_.find(event.pointer); found != pressed_.end()) {
                // The entry goes before the call, so whatever the control's listeners do to the
                // map cannot disturb this step.
                const Handle<Control> control = found->second;
                pressed_.erase(found);
                if (control) {
                    control->PressCancelled();
                }
            }
            return false;
        case Kind::PointerLeave:
            // Presses stay in the map, so a drag goes on after the pointer leaves.
            hoverPoint_.reset();
            hovered_.Reset();
            return false;
        case Kind::ReleaseAll:
            CancelAll();
            return false;
        default:
            return false;
    }
}

Control* UiPointers::Hit(Vec2 at) {
    ++hitTests_;
    return HitTest(engine_, at);
}

void UiPointers::Hover(Vec2 at) {
    hoverPoint_ = at;
    hovered_ = Handle<Control>(Hit(at));
}

void UiPointers::Down(std::int64_t id, Vec2 at) {
    hoverPoint_ = at;
    Control* control = Hit(at);
    hovered_ = Handle<Control>(control);
    if (control == nullptr) {
        return;
    }
    pressed_[id] = Handle<Control>(control);
    if (control->TakesFocus()) {
        Selection::Of(engine_).Select(control->Object());
    }
    control->PointerPressed(PlaceIn(PlacementOf(control->Object()).rect, at));
}

void UiPointers::Up(std::int64_t id, Vec2 at) {
    const auto found = pressed_.find(id);
    if (found == pressed_.end()) {
        return;
    }
    const Handle<Control> pressed = found->second;
    pressed_.erase(found);
    // Hit-tests again at the release point, since the pointer may have moved since the last event.
    Hover(at);
    Control* control = pressed.Get();
    if (control != nullptr && control->PointerReleased(hovered_.Get() == control)) {
        playerClicked.Raise();
    }
}

void UiPointers::CancelAll() {
    // The map is emptied first and the loop walks the old contents, so a listener that changes the
    // presses cannot break the iteration.
    for (const auto& [id, control] : std::exchange(pressed_, {})) {
        if (control) {
            control->PressCancelled();
        }
    }
}

}  // namespace engine

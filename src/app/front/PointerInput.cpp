/*
 * Routes each pointer from press to release. Down decides who owns the press, the ads or a
 * control, and stores that under the pointer's id; Moved and Up act on the stored owner, so a
 * slider or drag handle keeps following a pointer that has left it. Up and ReleaseAll end the
 * press, and LetGo holds the ending they share.
 */
#include "app/front/PointerInput.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/vehicle/TouchDriving.h"

namespace front {

using engine::Vec2;

namespace {

// The place of a point in a rect, (-1, -1) top-left to (1, 1) bottom-right.
Vec2 InRect(const engine::PixelRect& rect, Vec2 at) {
    // A point at x = 150 in a rect from 0 to 200 gives 0.5. Points outside go beyond 1, since
    // nothing is clamped, and an empty side gives 0 instead of a division by zero.
    const Vec2 c = rect.Center();
    return {rect.size.x > 0 ? (at.x - c.x) * 2 / rect.size.x : 0.0f,
            rect.size.y > 0 ? (at.y - c.y) * 2 / rect.size.y : 0.0f};
}

}  // namespace

void PointerInput::Down(std::int64_t id, Vec2 at) {
    if (ads != nullptr && ads->Press(at)) {
        // The mark sends the matching Up to the ads too, and the empty control makes Moved do
        // nothing for this pointer.
        pressed_[id] = {{}, true};
        return;
    }
    engine::Control* control = engine::HitTest(engine_, at);
    // Stored even when no control was hit, so AnyDown() counts a press on empty ground as well.
    pressed_[id] = {engine::Handle<engine::Control>(control), false};
    if (auto* hold = dynamic_cast<vehicle::HoldButton*>(control); hold && hold->CanBeUsed()) {
        hold->Held(true);
    } else if (dynamic_cast<engine::Slider*>(control) != nullptr) {
        // A slider is clicked at the press, whereas a button waits for Up.
        engine::Click(engine_, at);
    } else if (auto* drag = dynamic_cast<engine::DragHandle*>(control)) {
        engine::Selection::Of(engine_).Select(drag->Object());
        drag->dragged.Invoke(InRect(engine::PlacementOf(drag->Object()).rect, at));
    }
}

void PointerInput::Moved(std::int64_t id, Vec2 at) {
    const auto found = pressed_.find(id);
    if (found == pressed_.end()) {
        return;
    }
    engine::Control* control = found->second.control.Get();
    if (auto* slider = dynamic_cast<engine::Slider*>(control); slider && slider->CanBeUsed()) {
        const engine::PixelRect rect = engine::PlacementOf(slider->Object()).rect;
        // The share of the width from the left edge: x = 150 on a slider from 100 to 300 gives
        // 0.25.
        slider->Value(rect.size.x > 0 ? (at.x - rect.min.x) / rect.size.x : 0.0f);
    } else if (auto* drag = dynamic_cast<engine::DragHandle*>(control)) {
        drag->dragged.Invoke(InRect(engine::PlacementOf(drag->Object()).rect, at));
    }
}

void PointerInput::Up(std::int64_t id, Vec2 at) {
    const auto found = pressed_.find(id);
    if (found == pressed_.end()) {
        return;
    }
    // Copied because erase ends the stored entry. Erasing first also means that handlers run below
    // already see this pointer as up.
    const Pressed pressed = found->second;
    pressed_.erase(found);
    if (pressed.onAds) {
        if (ads != nullptr) {
            ads->Release(at);
        }
        return;
    }
    engine::Control* control = pressed.control.Get();
    // The cast fails for a null control, so a release over nothing cannot match a press on
    // nothing.
    if (dynamic_cast<engine::Button*>(control) != nullptr &&
        engine::HitTest(engine_, at) == control) {
        engine::Click(engine_, at);
        NotePress();
        return;
    }
    LetGo(pressed);
}

// No button clicks here, and a press on the ads is dropped without a Release.
void PointerInput::ReleaseAll() {
    for (const auto& [id, pressed] : pressed_) {
        LetGo(pressed);
    }
    pressed_.clear();
}

void PointerInput::PressSelected() {
    engine::SceneObject* selected = engine::Selection::Of(engine_).Selected();
    if (selected == nullptr) {
        return;
    }
    auto* button = selected->GetBehaviour<engine::Button>();
    if (button != nullptr && button->CanBeUsed()) {
        button->clicked.Invoke();
        NotePress();
    }
}

bool PointerInput::AdTakesKey(bool closes) {
    if (!AdCovers()) {
        return false;
    }
    if (closes) {
        ads->Back();
    }
    return true;
}

void PointerInput::LetGo(const Pressed& pressed) {
    // CanBeUsed() is not asked here, so a hold button disabled while pressed is still let go.
    if (auto* hold = dynamic_cast<vehicle::HoldButton*>(pressed.control.Get())) {
        hold->Held(false);
    } else if (auto* drag = dynamic_cast<engine::DragHandle*>(pressed.control.Get())) {
        drag->released.Invoke();
    }
}

void PointerInput::NotePress() {
    if (onPress) {
        onPress();
    }
}

}  // namespace front

#include "app/web/WebInput.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSelection.h"
#include "platform/input/InputActions.h"
#include "platform/vehicle/TouchDriving.h"

namespace web {

using engine::Vec2;
using input::MenuAction;

namespace {

Vec2 InRect(const engine::PixelRect& rect, Vec2 at) {
    const Vec2 c = rect.Center();
    return {rect.size.x > 0 ? (at.x - c.x) * 2 / rect.size.x : 0.0f,
            rect.size.y > 0 ? (at.y - c.y) * 2 / rect.size.y : 0.0f};
}

}  // namespace

void WebInput::KeyChanged(Key key, bool down) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= keys_.size()) {
        return;
    }
    const bool wasDown = keys_[index];
    keys_[index] = down;
    if (!down || wasDown) {
        return;
    }
    auto& actions = input::InputActions::Of(engine_);
    switch (key) {
        case Key::Escape:
            actions.Press(MenuAction::Pause);
            actions.Press(MenuAction::Back);
            break;
        case Key::Enter:
            actions.Press(MenuAction::Confirm);
            if (engine::SceneObject* selected = engine::Selection::Of(engine_).Selected()) {
                auto* button = selected->GetBehaviour<engine::Button>();
                if (button != nullptr && button->CanBeUsed()) {
                    button->clicked.Invoke();
                    if (onPress) {
                        onPress();
                    }
                }
            }
            break;
        case Key::Up:
            actions.Press(MenuAction::NavigateUp);
            break;
        case Key::Down:
            actions.Press(MenuAction::NavigateDown);
            break;
        case Key::Left:
            actions.Press(MenuAction::NavigateLeft);
            break;
        case Key::Right:
            actions.Press(MenuAction::NavigateRight);
            break;
        default:
            break;
    }
}

void WebInput::WriteActions() {
    const auto held = [this](Key a, Key b) {
        return keys_[static_cast<std::size_t>(a)] || keys_[static_cast<std::size_t>(b)];
    };
    input::DrivingActions& keyboard =
        input::InputActions::Of(engine_).From(input::Source::Keyboard);
    keyboard.throttle = held(Key::W, Key::Up) ? 1.0f : 0.0f;
    keyboard.brake = held(Key::S, Key::Down) ? 1.0f : 0.0f;
    keyboard.steer =
        (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    keyboard.handbrake = held(Key::Space, Key::Space);
    keyboard.boost = held(Key::Shift, Key::Shift);
}

void WebInput::PointerDown(int id, Vec2 at) {
    pointer_ = at;
    engine::Control* control = engine::HitTest(engine_, at);
    pointers_[id] = {engine::Handle<engine::Control>(control)};
    if (auto* hold = dynamic_cast<vehicle::HoldButton*>(control); hold && hold->CanBeUsed()) {
        hold->Held(true);
    } else if (dynamic_cast<engine::Slider*>(control) != nullptr) {
        engine::Click(engine_, at);
    } else if (auto* drag = dynamic_cast<engine::DragHandle*>(control)) {
        engine::Selection::Of(engine_).Select(drag->Object());
        drag->dragged.Invoke(InRect(engine::PlacementOf(drag->Object()).rect, at));
    }
}

void WebInput::PointerMoved(int id, Vec2 at) {
    pointer_ = at;
    const auto found = pointers_.find(id);
    if (found == pointers_.end()) {
        return;
    }
    engine::Control* control = found->second.control.Get();
    if (auto* slider = dynamic_cast<engine::Slider*>(control); slider && slider->CanBeUsed()) {
        const engine::PixelRect rect = engine::PlacementOf(slider->Object()).rect;
        slider->Value(rect.size.x > 0 ? (at.x - rect.min.x) / rect.size.x : 0.0f);
    } else if (auto* drag = dynamic_cast<engine::DragHandle*>(control)) {
        drag->dragged.Invoke(InRect(engine::PlacementOf(drag->Object()).rect, at));
    }
}

void WebInput::PointerUp(int id, Vec2 at) {
    const auto found = pointers_.find(id);
    if (found == pointers_.end()) {
        return;
    }
    Held held = found->second;
    pointers_.erase(found);
    engine::Control* pressed = held.control.Get();
    if (dynamic_cast<vehicle::HoldButton*>(pressed) != nullptr ||
        dynamic_cast<engine::DragHandle*>(pressed) != nullptr) {
        Release(held);
        return;
    }
    if (dynamic_cast<engine::Button*>(pressed) != nullptr &&
        engine::HitTest(engine_, at) == pressed) {
        engine::Click(engine_, at);
        if (onPress) {
            onPress();
        }
    }
}

void WebInput::Release(Held& held) {
    if (auto* hold = dynamic_cast<vehicle::HoldButton*>(held.control.Get())) {
        hold->Held(false);
    } else if (auto* drag = dynamic_cast<engine::DragHandle*>(held.control.Get())) {
        drag->released.Invoke();
    }
}

void WebInput::Tilt(float degrees) {
    if (auto* driving = engine_.FindFirst<vehicle::TouchDriving>()) {
        driving->Tilt(degrees);
    }
}

void WebInput::ReleaseHeld() {
    keys_.reset();
    for (auto& [id, held] : pointers_) {
        Release(held);
    }
    pointers_.clear();
}

}  // namespace web

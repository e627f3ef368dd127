#include "app/web/WebInput.h"

#include "platform/input/InputActions.h"
#include "platform/vehicle/TouchDriving.h"

namespace web {

using engine::Vec2;
using input::MenuAction;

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
    if (pointers.AdTakesKey(key == Key::Escape)) {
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
            pointers.PressSelected();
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
    // A full-screen ad stands in front of the game: nothing drives under it. A key still held
    // when it closes drives again.
    if (pointers.AdCovers()) {
        keyboard = {};
        return;
    }
    keyboard.throttle = held(Key::W, Key::Up) ? 1.0f : 0.0f;
    keyboard.brake = held(Key::S, Key::Down) ? 1.0f : 0.0f;
    keyboard.steer =
        (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    keyboard.handbrake = held(Key::Space, Key::Space);
    keyboard.boost = held(Key::Shift, Key::Shift);
}

void WebInput::PointerDown(int id, Vec2 at) {
    pointers.Hover(at);
    pointers.Down(id, at);
}

void WebInput::PointerMoved(int id, Vec2 at) {
    pointers.Hover(at);
    pointers.Moved(id, at);
}

void WebInput::Tilt(float degrees) {
    if (auto* driving = engine_.FindFirst<vehicle::TouchDriving>()) {
        driving->Tilt(degrees);
    }
}

void WebInput::ReleaseHeld() {
    keys_.reset();
    pointers.ReleaseAll();
}

}  // namespace web

/*
 * Turns key and pad events into two kinds of input by way of the binding tables. A press runs its
 * one-off commands at once in Read, while driving is worked out in AfterEvents from the stored
 * state of keys, buttons and axes. Both rest on the same bits, which Read updates first, so a
 * command bound to driving does nothing at the moment of the press.
 */
#include "platform/input/Bindings.h"

#include "platform/engine/events/Keyboard.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/engine/ui/UiPointers.h"

#include <algorithm>

namespace input {

using engine::InputEvent;
using Kind = InputEvent::Kind;

namespace {

template <class E>
std::size_t Slot(E value) {
    return static_cast<std::size_t>(value);
}

}  // namespace

// Matches the event against the tables alone, without the stored state, so a repeated key-down
// matches each time. Releases and other kinds of event never match.
bool Binds(const InputEvent& event, Command command) {
    if (event.kind == Kind::KeyDown) {
        return std::any_of(
            std::begin(kKeyBindings), std::end(kKeyBindings),
            [&](const KeyBinding& b) { return b.key == event.key && b.command == command; });
    }
    if (event.kind == Kind::PadDown) {
        return std::any_of(
            std::begin(kPadBindings), std::end(kPadBindings),
            [&](const PadBinding& b) { return b.button == event.button && b.command == command; });
    }
    return false;
}

Bindings::Bindings(engine::Engine& engine) : engine_(engine) {
    engine::UiPointers::Of(engine);
    engine::InputEvents::Of(engine).AddReader(engine::ReaderOrder::Actions, *this);
}

bool Bindings::Read(const InputEvent& event, bool taken) {
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // Guards the bitset: a key code outside the known range would index past its end.
            if (Slot(event.key) >= keys_.size()) {
                return false;
            }
            const bool down = event.kind == Kind::KeyDown;
            // A held key may send further key-downs; comparing with the previous state makes its
            // commands run once per press. The new state is stored even when another reader took
            // the event, so the key's release and its driving use stay right.
            const bool wasDown = keys_[Slot(event.key)];
            keys_[Slot(event.key)] = down;
            if (down && !wasDown && !taken) {
                // Runs every match in table order, without stopping at the first: Escape gives
                // Pause and then Back.
                for (const KeyBinding& b : kKeyBindings) {
                    if (b.key == event.key) {
                        Run(b.command, event.shift);
                    }
                }
            }
            return false;
        }
        case Kind::PadDown:
        case Kind::PadUp: {
            if (Slot(event.button) >= buttons_.size()) {
                return false;
            }
            const bool down = event.kind == Kind::PadDown;
            const bool wasDown = buttons_[Slot(event.button)];
            buttons_[Slot(event.button)] = down;
            if (down && !wasDown && !taken) {
                for (const PadBinding& b : kPadBindings) {
                    if (b.button == event.button) {
                        // FocusNext is the one command that uses shift, and no pad button is bound
                        // to it.
                        Run(b.command, false);
                    }
                }
            }
            return false;
        }
        case Kind::PadMoved:
            // Stores the latest value of the axis, which stays in force until the next move or a
            // ReleaseAll.
            if (Slot(event.axis) < axes_.size()) {
                axes_[Slot(event.axis)] = event.value;
            }
            return false;
        case Kind::Tilt:
            InputActions::Of(engine_).Tilted(event.value);
            return false;
        case Kind::ReleaseAll:
            // Clears the state without running anything; the driving slots come to rest at the
            // next AfterEvents. A key still down physically counts as a new press at its next
            // key-down.
            keys_.reset();
            buttons_.reset();
            axes_.fill(0.0f);
            return false;
        default:
            return false;
    }
}

// Where a command has both, the menu action is pressed before the focus moves or a widget is used,
// so widget listeners run after the action is recorded.
void Bindings::Run(Command command, bool shift) {
    auto& actions = InputActions::Of(engine_);
    switch (command) {
        case Command::Pause:
            actions.Press(MenuAction::Pause);
            break;
        case Command::Back:
            actions.Press(MenuAction::Back);
            engine::PressBack(engine_);
            break;
        case Command::Confirm:
            actions.Press(MenuAction::Confirm);
            engine::ConfirmFocus(engine_);
            break;
        case Command::NavigateUp:
            actions.Press(MenuAction::NavigateUp);
            // The steps are x then y, with y downwards as in the layout, so up is -1.
            engine::MoveFocus(engine_, 0, -1);
            break;
        case Command::NavigateDown:
            actions.Press(MenuAction::NavigateDown);
            engine::MoveFocus(engine_, 0, 1);
            break;
        case Command::NavigateLeft:
            actions.Press(MenuAction::NavigateLeft);
            engine::MoveFocus(engine_, -1, 0);
            break;
        case Command::NavigateRight:
            actions.Press(MenuAction::NavigateRight);
            engine::MoveFocus(engine_, 1, 0);
            break;
        case Command::FocusNext:
            engine::CycleFocus(engine_, shift ? -1 : 1);
            break;
        case Command::Skip:
            engine::Keyboard::Of(engine_).Press(engine::Key::Space);
            break;
        default:
            break;  // held commands drive in AfterEvents
    }
}

// Rewrites both driving slots in full from the state left by the events. A driving key pressed and
// let go before this runs therefore leaves no trace, though its one-off commands have already run.
void Bindings::AfterEvents() {
    auto& actions = InputActions::Of(engine_);
    DrivingActions& keyboard = actions.From(Source::Keyboard);
    DrivingActions& pad = actions.From(Source::Gamepad);
    // A full-screen ad stands in front of the game: nothing drives under it. A key still held
    // when it closes drives again.
    if (engine::InputEvents::Of(engine_).GameCovered()) {
        // Only the slots are reset; the key, button and axis state is kept.
        keyboard = {};
        pad = {};
        return;
    }
    // Looks through all keys bound to the command, so with W and Up both held, letting go of one
    // keeps the throttle on.
    const auto heldKey = [this](Command command) {
        for (const KeyBinding& b : kKeyBindings) {
            if (b.command == command && keys_[Slot(b.key)]) {
                return true;
            }
        }
        return false;
    };
    const auto heldButton = [this](Command command) {
        for (const PadBinding& b : kPadBindings) {
            if (b.command == command && buttons_[Slot(b.button)]) {
                return true;
            }
        }
        return false;
    };
    keyboard.throttle = heldKey(Command::Throttle) ? 1.0f : 0.0f;
    keyboard.brake = heldKey(Command::Brake) ? 1.0f : 0.0f;
    // Right is 1 and left is -1; both held cancel out to 0.
    keyboard.steer =
        (heldKey(Command::SteerRight) ? 1.0f : 0.0f) - (heldKey(Command::SteerLeft) ? 1.0f : 0.0f);
    keyboard.handbrake = heldKey(Command::Handbrake);
    keyboard.boost = heldKey(Command::Boost);

    pad.steer = axes_[Slot(engine::PadAxis::LeftX)];
    // Negative trigger values count as not pressed, while the stick above keeps its sign for left
    // and right.
    pad.throttle = std::max(axes_[Slot(engine::PadAxis::RightTrigger)], 0.0f);
    pad.brake = std::max(axes_[Slot(engine::PadAxis::LeftTrigger)], 0.0f);
    pad.handbrake = heldButton(Command::Handbrake);
    pad.boost = heldButton(Command::Boost);
}

}  // namespace input

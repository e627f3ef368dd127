#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "platform/engine/events/InputEvents.h"
#include "platform/engine/scene/Engine.h"
#include "platform/input/InputActions.h"

namespace input {

/// What a key or a pad button asks for: held driving, or a press of a menu action, a move of
/// the widgets' focus or a key the game reads by itself (the start-up text's skip).
enum class Command : std::uint8_t {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Boost,
    Pause,
    Back,
    Confirm,
    NavigateUp,
    NavigateDown,
    NavigateLeft,
    NavigateRight,
    FocusNext,  ///< the previous control with shift
    Skip,
};

struct KeyBinding {
    engine::KeyCode key;
    Command command;
};

struct PadBinding {
    engine::PadButton button;
    Command command;
};

/// The keys and the pad's buttons of every front end. A key may do several things (the
/// arrows drive and move the focus; Space holds the handbrake and skips the start-up text).
inline constexpr KeyBinding kKeyBindings[] = {
    {engine::KeyCode::W, Command::Throttle},
    {engine::KeyCode::Up, Command::Throttle},
    {engine::KeyCode::S, Command::Brake},
    {engine::KeyCode::Down, Command::Brake},
    {engine::KeyCode::A, Command::SteerLeft},
    {engine::KeyCode::Left, Command::SteerLeft},
    {engine::KeyCode::D, Command::SteerRight},
    {engine::KeyCode::Right, Command::SteerRight},
    {engine::KeyCode::Space, Command::Handbrake},
    {engine::KeyCode::Shift, Command::Boost},
    {engine::KeyCode::Escape, Command::Pause},
    {engine::KeyCode::Escape, Command::Back},
    {engine::KeyCode::Enter, Command::Confirm},
    {engine::KeyCode::Up, Command::NavigateUp},
    {engine::KeyCode::Down, Command::NavigateDown},
    {engine::KeyCode::Left, Command::NavigateLeft},
    {engine::KeyCode::Right, Command::NavigateRight},
    {engine::KeyCode::Tab, Command::FocusNext},
    {engine::KeyCode::Space, Command::Skip},
};

inline constexpr PadBinding kPadBindings[] = {
    {engine::PadButton::Start, Command::Pause},
    {engine::PadButton::South, Command::Confirm},
    {engine::PadButton::East, Command::Back},
    {engine::PadButton::DpadUp, Command::NavigateUp},
    {engine::PadButton::DpadDown, Command::NavigateDown},
    {engine::PadButton::DpadLeft, Command::NavigateLeft},
    {engine::PadButton::DpadRight, Command::NavigateRight},
    {engine::PadButton::West, Command::Handbrake},
    {engine::PadButton::RightShoulder, Command::Boost},
    {engine::PadButton::North, Command::Boost},
};

/// Whether `event` (a key or pad button going down) is bound to `command`.
bool Binds(const engine::InputEvent& event, Command command);

/// Reads the player's keys and pad through the binding tables: held keys and buttons, the
/// left stick and the triggers drive (the keyboard's and the gamepad's slots of the input
/// actions, written once the frame's events are read; at rest while something covers the
/// game); presses make menu actions, move and press the widgets' focus and press the engine
/// keyboard's keys. The phone's tilt goes to the input actions. Every front end and the
/// press helpers go through it; creating it also readies the widgets' pointers.
class Bindings : public engine::EngineModule, public engine::InputReader {
  public:
    explicit Bindings(engine::Engine& engine);
    static Bindings& Of(engine::Engine& engine) { return engine.Module<Bindings>(); }

    bool Read(const engine::InputEvent& event, bool taken) override;
    void AfterEvents() override;

  private:
    void Run(Command command, bool shift);

    engine::Engine& engine_;
    std::bitset<static_cast<std::size_t>(engine::KeyCode::Count)> keys_;
    std::bitset<static_cast<std::size_t>(engine::PadButton::Count)> buttons_;
    std::array<float, static_cast<std::size_t>(engine::PadAxis::Count)> axes_{};
};

}  // namespace input

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "platform/engine/scene/Engine.h"

namespace input {

/// Where an action comes from. Each source writes its own slot, so two sources held at once
/// (a key and an on-screen button) never overwrite each other.
enum class Source : std::size_t { Touch, Tilt, Keyboard, Gamepad, Bot, Count };

/// What the player asks of the car: every source writes these, the car reads their union.
struct DrivingActions {
    float throttle = 0.0f;  ///< 0 to 1
    float brake = 0.0f;     ///< 0 to 1; brakes, then reverses once the car has stopped
    float steer = 0.0f;     ///< -1 full left to 1 full right
    bool handbrake = false;
    bool boost = false;
};

/// One-shot menu presses of a frame.
enum class MenuAction : std::size_t {
    Pause,
    Back,
    Confirm,
    NavigateUp,
    NavigateDown,
    NavigateLeft,
    NavigateRight,
    Count
};

template <class Enum>
constexpr std::size_t Index(Enum value) {
    return static_cast<std::size_t>(value);
}

/// The driving and menu actions of one engine. Driving actions are held: a source's slot
/// keeps its values until the source writes again or releases them. Menu presses count for
/// the frame they were made in and are forgotten at the end of its draw phase.
class InputActions : public engine::EngineModule {
  public:
    explicit InputActions(engine::Engine& engine);
    static InputActions& Of(engine::Engine& engine) { return engine.Module<InputActions>(); }

    /// The slot of one source, to write.
    DrivingActions& From(Source source) { return sources_[Index(source)]; }
    /// Sets every value of a source's slot back to rest.
    void Release(Source source) { sources_[Index(source)] = {}; }

    /// The union of all sources: the strongest throttle and brake, the steer of largest
    /// magnitude (the earlier source on a tie), any handbrake, any boost.
    DrivingActions Driving() const;

    /// The phone's latest tilt reading, degrees, right side down positive: kept until the
    /// on-screen driving takes it.
    void Tilted(float degrees) { tilt_ = degrees; }
    std::optional<float> TakeTilt() { return std::exchange(tilt_, std::nullopt); }

    void Press(MenuAction action) { pressed_[Index(action)] = true; }
    bool WasPressed(MenuAction action) const { return pressed_[Index(action)]; }

  private:
    std::array<DrivingActions, Index(Source::Count)> sources_{};
    std::array<bool, Index(MenuAction::Count)> pressed_{};
    std::optional<float> tilt_;
};

}  // namespace input

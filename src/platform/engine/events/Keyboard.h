#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/scene/Engine.h"

namespace engine {

/// Keys the game reacts to by themselves, outside the driving and menu actions.
enum class Key { Space };

/// Key presses as the front ends report them. A press belongs to one frame: the frame running
/// when it is reported, or the next one when it comes between frames.
class Keyboard : public EngineModule {
  public:
    explicit Keyboard(Engine& engine) : engine_(engine) {}
    static Keyboard& Of(Engine& engine) { return engine.Module<Keyboard>(); }

    void Press(Key key) {
        pressedIn_[Index(key)] =
            engine_.InFrame() ? engine_.FrameCount() : engine_.FrameCount() + 1;
    }
    /// Whether `key` was pressed in the frame running now.
    bool WasPressedThisFrame(Key key) const {
        return engine_.InFrame() && pressedIn_[Index(key)] == engine_.FrameCount();
    }

  private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    Engine& engine_;
    std::array<std::int64_t, 1> pressedIn_{-1};
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Engine.h"

namespace engine {

/// The keys the game knows, whatever keyboard the front end reads them from.
enum class KeyCode : std::uint8_t {
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Shift,
    Escape,
    Enter,
    Tab,
    Count
};

/// The buttons of a gamepad, by their place on a common pad.
enum class PadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Start,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

/// The axes of a gamepad: the left stick across (-1 left to 1 right), the triggers (0 to 1).
enum class PadAxis : std::uint8_t { LeftX, LeftTrigger, RightTrigger, Count };

/// One thing the player did, as a front end reports it in the engine's own terms.
struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        /// A pointer (the mouse, a finger) by `pointer` id at `at`, canvas pixels.
        PointerDown,
        PointerMove,
        PointerUp,
        /// The pointer's press ends without a release (the front end lost it).
        PointerCancel,
        /// The pointer no longer hovers over the canvas.
        PointerLeave,
        PadDown,
        PadUp,
        PadMoved,
        /// The phone's tilt, `value` degrees, right side down positive.
        Tilt,
        /// Everything held is let go (the window lost the focus, the page was hidden).
        ReleaseAll,
    };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::Count;
    bool shift = false;  ///< with a key: shift was held
    std::int64_t pointer = 0;
    Vec2 at{};
    PadButton button = PadButton::Count;
    PadAxis axis = PadAxis::Count;
    float value = 0.0f;

    static InputEvent Key(KeyCode key, bool down, bool shift = false) {
        return {.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = key, .shift = shift};
    }
    static InputEvent Pointer(Kind kind, std::int64_t id, Vec2 at) {
        return {.kind = kind, .pointer = id, .at = at};
    }
    static InputEvent Pad(PadButton button, bool down) {
        return {.kind = down ? Kind::PadDown : Kind::PadUp, .button = button};
    }
    static InputEvent PadAxisMoved(PadAxis axis, float value) {
        return {.kind = Kind::PadMoved, .axis = axis, .value = value};
    }
};

/// Who reads the events, in this order: what stands over the game (the ads), the widgets,
/// then the driving and menu actions.
enum class ReaderOrder { Overlay, Widgets, Actions };

/// A reader of the player's events.
class InputReader {
  public:
    virtual ~InputReader() = default;
    /// One event; `taken` when a reader before this one took it. Returns whether this
    /// reader takes it (the readers after it still see it, as taken).
    virtual bool Read(const InputEvent& event, bool taken) = 0;
    /// Runs once the frame's events are read.
    virtual void AfterEvents() {}
    /// Whether this reader stands in front of the whole game (a full-screen ad): nothing
    /// drives under it.
    virtual bool CoversGame() const { return false; }
};

/// The events the front ends report, queued and read at the start of the next frame (its
/// input phase) by the readers in their order. Readers that are engine modules stay until
/// the engine goes; others remove themselves. Focus and visibility act at once: the page
/// may step no frame while it is hidden.
class InputEvents : public EngineModule {
  public:
    explicit InputEvents(Engine& engine);
    static InputEvents& Of(Engine& engine) { return engine.Module<InputEvents>(); }

    void Push(const InputEvent& event) { queue_.push_back(event); }
    /// The window gained or lost the focus, or the page was shown or hidden: losing it lets go
    /// of everything held and pauses the application; gaining it resumes. Either way the next
    /// frame steps one frame (FrameSteps).
    void Focus(bool focused);
    /// Reads the queued events now (the input phase does it; so do the helpers that press
    /// widgets between frames).
    void Deliver();

    void AddReader(ReaderOrder order, InputReader& reader);
    void RemoveReader(InputReader& reader);
    /// Whether a reader stands in front of the whole game.
    bool GameCovered() const;

  private:
    struct Entry {
        ReaderOrder order;
        InputReader* reader;
    };

    Engine& engine_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> reading_;
    std::vector<Entry> readers_;
    bool delivering_ = false;
};

}  // namespace engine

#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Engine;

/// Suspends a timed sequence until the next frame.
struct NextFrame {};
/// Suspends a timed sequence for seconds of game time (never ends while the time scale is 0).
struct WaitSeconds {
    double seconds;
};
/// Suspends a timed sequence for seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
};

/// A timed sequence: a coroutine started on a behaviour with StartSequence. It runs at once
/// up to its first wait and is then resumed by the engine, after the frame steps of the
/// frame in which its wait ends.
class Sequence {
  public:
    enum class WaitKind { None, Frame, GameTime, RealTime };

    struct promise_type {
        Engine* engine = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0.0;           // game or real seconds since start
        std::int64_t afterFrame = 0;  // for WaitKind::Frame

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) {
            handle_.destroy();
        }
    }

    /// Hands the coroutine to its runner (the engine's scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Identifies a started sequence or delayed call, for stopping or cancelling it.
using SequenceId = std::uint64_t;
using DelayedCallId = std::uint64_t;

}  // namespace engine

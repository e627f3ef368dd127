#pragma once

#include "app/CommandLine.h"
#include "platform/engine/events/FrameSteps.h"
#include "platform/engine/scene/Engine.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace app {

/// The length of a frame that runners pace to and that fixed steps use.
inline constexpr double kFrameSeconds = engine::FrameSteps::kFrameSeconds;

/// How a run spaces its frames.
struct Pacing {
    /// Every frame steps exactly kFrameSeconds, so a seed and its inputs always give the same
    /// run; otherwise the engine's FrameSteps tell each frame's step from the time it starts.
    bool fixedSteps = false;
    /// Sleeps so that frames start about kFrameSeconds apart; off where the display paces the
    /// frames or the run goes as fast as the machine allows.
    bool sleep = true;
};

/// The time a frame loop reads and waits on: the steady clock in the runners, a manual one in
/// tests.
class FrameClock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~FrameClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepUntil(TimePoint wakeUp) = 0;
};

/// The frame loop of both runners, on `clock`: calls `frame` with each frame's step
/// until the bounds of `options` (--frames, --seconds) are reached, the game asks to quit,
/// `stop` turns true or `frame` returns false. Returns the number of frames run.
std::int64_t RunFrames(engine::Engine& engine, const RunOptions& options,
                       const std::atomic<bool>& stop, Pacing pacing, FrameClock& clock,
                       const std::function<bool(double step)>& frame);
/// The same on the real clock.
std::int64_t RunFrames(engine::Engine& engine, const RunOptions& options,
                       const std::atomic<bool>& stop, Pacing pacing,
                       const std::function<bool(double step)>& frame);

}  // namespace app

#pragma once

#include "app/CommandLine.h"
#include "platform/engine/core/Engine.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace app {

/// The length of a frame that runners pace to and that fixed steps use.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

/// How a run spaces its frames.
struct Pacing {
    /// Every frame steps exactly kFrameSeconds, so a seed and its inputs always give the same
    /// run; otherwise a frame steps the real time passed since the last one (the first one
    /// frame's length).
    bool fixedSteps = false;
    /// Sleeps so that frames start about kFrameSeconds apart; off where the display paces the
    /// frames or the run goes as fast as the machine allows.
    bool sleep = true;
};

/// The frame loop of both runners, on the real clock: calls `frame` with each frame's step
/// until the bounds of `options` (--frames, --seconds) are reached, the game asks to quit,
/// `stop` turns true or `frame` returns false. Returns the number of frames run.
std::int64_t RunFrames(engine::Engine& engine, const RunOptions& options,
                       const std::atomic<bool>& stop, Pacing pacing,
                       const std::function<bool(double step)>& frame);

}  // namespace app

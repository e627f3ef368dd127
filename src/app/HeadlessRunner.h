#pragma once

#include <atomic>

#include "app/CommandLine.h"
#include "platform/engine/scene/Engine.h"

namespace app {

/// Steps the engine on the real clock, about 60 frames a second, until the bounds of
/// `options` are reached, the game asks to quit or `stop` turns true. With autoplay every
/// frame is 1/60 s of game time, run as fast as the machine allows unless `realtime` paces it.
/// Returns the number of frames run.
std::int64_t RunHeadless(engine::Engine& engine, const RunOptions& options,
                         const std::atomic<bool>& stop);

}  // namespace app

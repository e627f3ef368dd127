#pragma once

#include "app/CommandLine.h"
#include "platform/engine/scene/Engine.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace desktop {

/// Runs the game in a window on the real clock until the bounds of `options` are reached, the
/// window is closed, the game asks to quit or `stop` turns true; writes --screenshot. Frames
/// are paced by the display's vsync, or else by sleeping to about 60 a second. Returns the
/// number of frames run, or nothing when no window could be opened.
std::optional<std::int64_t> RunDesktop(engine::Engine& engine, const app::RunOptions& options,
                                       const std::atomic<bool>& stop);

}  // namespace desktop

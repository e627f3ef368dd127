#pragma once

#include "platform/engine/timing/DateTime.h"

#include <chrono>
#include <string_view>

namespace engine {

/// How far a stored moment may lie after now (clocks a little apart) before it counts as
/// written by a clock that was set ahead.
inline constexpr Duration kClockAheadTolerance{5 * 60 * Duration::kTicksPerSecond};
/// A moment stored under `key` read back at `now`: one more than kClockAheadTolerance after
/// now reads as now, with one error line, so what waits for it runs again from this moment
/// instead of for as long as the clock was ahead. Any other moment reads as it is.
DateTime StoredMomentAt(DateTime stored, DateTime now, std::string_view key);

/// The device's calendar clock. Tests put a ManualWallClock in the engine.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
};

/// The system clock, with the machine's time zone for local time. Tests give it the instants
/// it reads.
class SystemWallClock final : public WallClock {
  public:
    using Reading = std::chrono::system_clock::time_point (*)();
    explicit SystemWallClock(Reading now = &std::chrono::system_clock::now) : now_(now) {}
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;

  private:
    Reading now_;
};

/// A clock that only moves when told; local time is UTC plus a fixed offset.
class ManualWallClock final : public WallClock {
  public:
    explicit ManualWallClock(DateTime localNow, Duration utcOffset = {});
    DateTime LocalNow() const override { return local_; }
    DateTime UtcNow() const override;
    /// Local now takes kind Local whatever the kind given.
    void SetLocalNow(DateTime localNow) { local_ = {localNow.Ticks(), DateTime::Kind::Local}; }
    void Advance(Duration d) { local_ = local_ + d; }

  private:
    DateTime local_;
    Duration utcOffset_;
};

}  // namespace engine

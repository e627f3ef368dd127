#pragma once

#include "platform/engine/timing/DateTime.h"

namespace engine {

/// The device's calendar clock. Tests put a ManualWallClock in the engine.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
};

/// The system clock, with the machine's time zone for local time.
class SystemWallClock final : public WallClock {
  public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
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

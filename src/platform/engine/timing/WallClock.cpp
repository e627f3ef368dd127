/*
 * Supplies calendar time as ticks counted from 0001-01-01 and checks stored moments against it.
 * The system clock converts a reading to UTC ticks and adds the zone's offset for local time. The
 * manual clock works the other way: it holds local time and subtracts its offset to get UTC.
 */
#include "platform/engine/timing/WallClock.h"

#include <chrono>
#include <ctime>
#include <string>

#include "platform/engine/storage/Log.h"

namespace engine {

DateTime StoredMomentAt(DateTime stored, DateTime now, std::string_view key) {
    // A past moment gives a negative difference and passes too. With now at 12:00, a stored 12:05
    // is kept and 12:06 becomes 12:00.
    if (stored - now <= kClockAheadTolerance) {
        return stored;
    }
    Log::Error("The stored \"" + std::string(key) + "\" " + stored.ToString() +
               " lies ahead of the clock (" + now.ToString() + "); read as now");
    return now;
}

namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, Duration::kTicksPerSecond>>;

/// Ticks from 0001-01-01 to the Unix epoch, 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 719'162 * DateTime::kTicksPerDay;

std::int64_t UtcTicks(std::chrono::system_clock::time_point now) {
    // Flooring rounds towards the past before 1970 as well, where a plain cast would round towards
    // zero.
    return kUnixEpochTicks + std::chrono::floor<TickDuration>(now.time_since_epoch()).count();
}

}  // namespace

DateTime SystemWallClock::UtcNow() const {
    return {UtcTicks(now_()), DateTime::Kind::Utc};
}

DateTime SystemWallClock::LocalNow() const {
    // One reading serves both the offset and the ticks, so the two cannot fall on different sides
    // of a daylight-saving change.
    const auto now = now_();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r, unlike localtime, shares no buffer with other threads; its offset from
    // UTC includes daylight-saving time for that instant.
    long offsetSeconds = localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
    return {UtcTicks(now) + offsetSeconds * Duration::kTicksPerSecond, DateTime::Kind::Local};
}

ManualWallClock::ManualWallClock(DateTime localNow, Duration utcOffset) : utcOffset_(utcOffset) {
    SetLocalNow(localNow);
}

DateTime ManualWallClock::UtcNow() const {
    return {(local_ - utcOffset_).Ticks(), DateTime::Kind::Utc};
}

}  // namespace engine

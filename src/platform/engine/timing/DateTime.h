#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A span of time in 100-nanosecond ticks.
struct Duration {
    std::int64_t ticks = 0;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    /// Rounded to the nearest tick; saturates instead of overflowing.
    static Duration FromSeconds(double s);
    static Duration FromHours(double h) { return FromSeconds(h * 3600.0); }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    friend auto operator<=>(const Duration&, const Duration&) = default;
    Duration operator+(Duration o) const { return {ticks + o.ticks}; }
    Duration operator-(Duration o) const { return {ticks - o.ticks}; }
};

/// A calendar date and time of day in the proleptic Gregorian calendar, counted in ticks
/// of 100 ns from 0001-01-01 00:00:00, with a kind telling whether it is local or UTC.
class DateTime {
  public:
    enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr std::int64_t kTicksPerDay = 86'400 * Duration::kTicksPerSecond;

    DateTime() = default;
    /// Ticks outside MinValue..MaxValue are clamped into it.
    DateTime(std::int64_t ticks, Kind kind);
    /// Fails (nullopt) on a date or time that does not exist.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int millisecond = 0,
                                             Kind kind = Kind::Local);
    static DateTime MinValue() { return {}; }
    /// 9999-12-31 23:59:59.9999999.
    static DateTime MaxValue();
    static bool IsLeapYear(int year);
    /// Days in a month (1-12) of a year; 0 for a month that does not exist.
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// Midnight at the start of the same day, same kind.
    DateTime Date() const;

    /// Clamped to MinValue..MaxValue.
    DateTime operator+(Duration d) const;
    DateTime operator-(Duration d) const;
    Duration operator-(const DateTime& o) const { return {ticks_ - o.ticks_}; }
    /// Compares instants by ticks only, whatever the kind.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

    /// The general form "MM/dd/yyyy HH:mm:ss", the same in every locale.
    std::string ToString() const;
    /// Reads exactly the general form back (kind Local), surrounding whitespace allowed;
    /// nullopt instead of an exception on any other text or a date that does not exist.
    static std::optional<DateTime> Parse(std::string_view text);

    /// 64-bit serialized form: the ticks in the low 62 bits, the kind in the top two.
    std::int64_t ToBinary() const;
    /// Reads ToBinary's form; both top bits set also reads as Local.
    static DateTime FromBinary(std::int64_t data);

  private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};

}  // namespace engine

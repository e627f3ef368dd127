/*
 * Turns a count of ticks into calendar fields and back, and moves such moments to and from text
 * and a single 64-bit number. Calendar parts and parsed text pass through one range check and
 * become a day count plus a time of day, while the accessors split the tick count anew on each
 * call. The constructor clamps ticks to 0 through the last tick of year 9999; the divisions, the
 * overflow handling and the packed form rely on that range.
 */
#include "platform/engine/timing/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kTicksPerMillisecond = Duration::kTicksPerSecond / 1000;
constexpr std::int64_t kDaysPer400Years = 146'097;
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;
constexpr std::int64_t kDaysPerYear = 365;
// Days from 0001-01-01 up to but not including 10000-01-01, so kMaxTicks is the last tick before
// that date.
constexpr std::int64_t kDaysTo10000 = 3'652'059;
constexpr std::int64_t kMaxTicks = kDaysTo10000 * DateTime::kTicksPerDay - 1;
// kMaxTicks is about 3.16e18 and 2^62 about 4.61e18, so the ticks never reach the two bits of the
// kind.
constexpr int kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;

/// Days before the first of each month, for common and leap years.
constexpr std::array<int, 13> kDaysBeforeMonth{0,   31,  59,  90,  120, 151, 181,
                                               212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysBeforeMonthLeap{0,   31,  60,  91,  121, 152, 182,
                                                   213, 244, 274, 305, 335, 366};

// For 2024, y is 2023 and the result is 738395 + 505 - 20 + 5 = 738885; year 1 gives 0.
std::int64_t DaysBeforeYear(int year) {
    std::int64_t y = year - 1;
    return y * kDaysPerYear + y / 4 - y / 100 + y / 400;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Splits the day count into 400-, 100-, 4- and 1-year cycles; the last year of a
// 100-year or 1-year cycle is the one that holds the extra day.
CivilDate CivilFromDays(std::int64_t days) {
    std::int64_t cycles400 = days / kDaysPer400Years;
    days -= cycles400 * kDaysPer400Years;
    // On 2000-12-31 (day 730484), 146096 days remain here, and 146096 / 36524 is 4. The cap at 3
    // keeps the day in the fourth century, and the cap on `years` below does the same for day 365
    // of a leap year; without either, the result would fall in 2001.
    std::int64_t cycles100 = std::min<std::int64_t>(days / kDaysPer100Years, 3);
    days -= cycles100 * kDaysPer100Years;
    std::int64_t cycles4 = days / kDaysPer4Years;
    days -= cycles4 * kDaysPer4Years;
    std::int64_t years = std::min<std::int64_t>(days / kDaysPerYear, 3);
    days -= years * kDaysPerYear;
    int year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    const auto& before = DateTime::IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    int month = 1;
    // `days` is now the zero-based day of the year, less than before[12], so the loop stops at
    // December at the latest.
    while (days >= before[month]) {
        ++month;
    }
    return {year, month, static_cast<int>(days - before[month - 1] + 1)};
}

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// The field of `digits` decimal digits at `at`, or -1 when any of them is not a digit.
int ReadField(std::string_view text, std::size_t at, std::size_t digits) {
    // There is no bounds check here: the caller must make sure that the text reaches `at +
    // digits`.
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

Duration Duration::FromSeconds(double s) {
    double ticks = std::round(s * kTicksPerSecond);
    // 2^63 exactly: any double at or above it would overflow the conversion.
    constexpr double kLimit = 9'223'372'036'854'775'808.0;
    // NaN compares false with both limits, so it has to be caught before the cast, where it would
    // be undefined behaviour.
    if (std::isnan(ticks)) {
        return {};
    }
    if (ticks >= kLimit) {
        return {std::numeric_limits<std::int64_t>::max()};
    }
    // -2^63 itself fits the integer, hence `<` here but `>=` at the upper end.
    if (ticks < -kLimit) {
        return {std::numeric_limits<std::int64_t>::min()};
    }
    return {static_cast<std::int64_t>(ticks)};
}

DateTime::DateTime(std::int64_t ticks, Kind kind)
    : ticks_(std::clamp<std::int64_t>(ticks, 0, kMaxTicks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, Kind kind) {
    // DaysInMonth gives 0 for a bad year or month, so every day fails this test before `month`
    // indexes a table below.
    if (day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    const auto& before = IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    std::int64_t days = DaysBeforeYear(year) + before[month - 1] + day - 1;
    std::int64_t seconds = (hour * 60 + minute) * 60 + second;
    return DateTime(days * kTicksPerDay + seconds * Duration::kTicksPerSecond +
                        millisecond * kTicksPerMillisecond,
                    kind);
}

DateTime DateTime::MaxValue() {
    return {kMaxTicks, Kind::Unspecified};
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        return 0;
    }
    const auto& before = IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    // The 13th table entry, the length of the year, serves December: 365 - 334 = 31.
    return before[month] - before[month - 1];
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / kTicksPerDay).day;
}

int DateTime::Hour() const {
    return static_cast<int>(ticks_ % kTicksPerDay / (3600 * Duration::kTicksPerSecond));
}

int DateTime::Minute() const {
    return static_cast<int>(ticks_ / (60 * Duration::kTicksPerSecond) % 60);
}

int DateTime::Second() const {
    return static_cast<int>(ticks_ / Duration::kTicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}

DateTime DateTime::Date() const {
    return {ticks_ - ticks_ % kTicksPerDay, kind_};
}

// ticks_ is never negative, so the sum or difference can only overflow upwards.
DateTime DateTime::operator+(Duration d) const {
    std::int64_t ticks = 0;
    return {__builtin_add_overflow(ticks_, d.ticks, &ticks) ? kMaxTicks : ticks, kind_};
}

DateTime DateTime::operator-(Duration d) const {
    std::int64_t ticks = 0;
    // Subtracting a large negative duration overflows; a result that merely drops below 0 is
    // clamped by the constructor.
    return {__builtin_sub_overflow(ticks_, d.ticks, &ticks) ? kMaxTicks : ticks, kind_};
}

std::string DateTime::ToString() const {
    // Split once for all three date fields. Fractions of a second and the kind are not written, so
    // they do not survive a round trip through Parse.
    CivilDate date = CivilFromDays(ticks_ / kTicksPerDay);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year,
                       Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    constexpr std::string_view kShape = "00/00/0000 00:00:00";
    // The exact length also keeps the fixed offsets read below inside the text.
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != '0' && text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    int month = ReadField(text, 0, 2);
    int day = ReadField(text, 3, 2);
    int year = ReadField(text, 6, 4);
    int hour = ReadField(text, 11, 2);
    int minute = ReadField(text, 14, 2);
    int second = ReadField(text, 17, 2);
    // A non-digit reads as -1, which FromParts refuses like any other out-of-range field.
    return FromParts(year, month, day, hour, minute, second, 0, Kind::Local);
}

std::int64_t DateTime::ToBinary() const {
    // Local is 2, so it sets the sign bit and its serialized values are negative.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(kind_) << kKindShift |
                                     static_cast<std::uint64_t>(ticks_));
}

DateTime DateTime::FromBinary(std::int64_t data) {
    auto bits = static_cast<std::uint64_t>(data);
    auto kind = static_cast<Kind>(std::min<std::uint64_t>(bits >> kKindShift, 2));
    // The low 62 bits can exceed kMaxTicks; the constructor clamps such data to the last tick.
    return {static_cast<std::int64_t>(bits & kTicksMask), kind};
}

}  // namespace engine

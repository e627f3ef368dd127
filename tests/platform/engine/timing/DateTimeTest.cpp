/*
 * Checks date arithmetic that counts 100-nanosecond ticks from midnight on 1 January of year 1,
 * and the clocks that hand out such dates. Most tests walk a table of cases and build their dates
 * through one shared helper, with a scoped trace naming the failing row. Equality between dates
 * compares ticks and ignores the kind, so tests that care about the kind check it separately. The
 * system clock test depends on two pieces of process-wide state: the TZ variable, which its
 * fixture sets and restores, and a global instant that must be assigned before the clock is read.
 */
#include "platform/engine/timing/DateTime.h"

#include <gtest/gtest.h>
#include "support/Platform.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/timing/WallClock.h"

namespace {

using engine::DateTime;
using engine::Duration;
using Kind = engine::DateTime::Kind;

// Builds a date the test expects to exist. The kind defaults to Local, so rows meant as UTC have
// to say so.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int millisecond = 0, Kind kind = Kind::Local) {
    std::optional<DateTime> t =
        DateTime::FromParts(year, month, day, hour, minute, second, millisecond, kind);
    // A non-fatal check, because gtest's ASSERT macros need a function returning void. Impossible
    // parts therefore mark the test as failed but still yield a default DateTime, and the caller
    // runs on.
    EXPECT_TRUE(t.has_value()) << year << "-" << month << "-" << day;
    return t.value_or(DateTime{});
}

constexpr std::int64_t kTicksPerDay = DateTime::kTicksPerDay;

TEST(DateTimeTest, PartsExistOnlyOnRealCalendarDays) {
    struct Case {
        int year, month, day;
        bool exists;
    };
    // The leap rule is probed from each side: 2024 and 4 divide by 4, 1900 and 2100 divide by 100
    // but not by 400, while 2000 and 2400 divide by 400. Years 1 and 9999 are the outermost
    // accepted, with 0 and 10000 just beyond them.
    const std::vector<Case> cases = {
        {2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true},  {1900, 2, 29, false},
        {2100, 2, 28, true},  {2100, 2, 29, false}, {2400, 2, 29, true},  {4, 2, 29, true},
        {1, 1, 1, true},      {9999, 12, 31, true}, {10000, 1, 1, false}, {0, 12, 31, false},
        {-1, 1, 1, false},    {2023, 4, 30, true},  {2023, 4, 31, false}, {2023, 12, 31, true},
        {2023, 13, 1, false}, {2023, 0, 1, false},  {2023, 1, 0, false},  {2023, 1, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        std::optional<DateTime> t = DateTime::FromParts(c.year, c.month, c.day);
        ASSERT_EQ(t.has_value(), c.exists);
        if (t) {
            EXPECT_EQ(t->Year(), c.year);
            EXPECT_EQ(t->Month(), c.month);
            EXPECT_EQ(t->Day(), c.day);
        }
    }
}

TEST(DateTimeTest, TimeOfDayPartsAreValidatedAndReadBack) {
    struct Case {
        int hour, minute, second, millisecond;
        bool exists;
    };
    // Each refused row pushes a single field out of range and leaves the others at zero, so a
    // failure points at the check for that field. Neither 24:00 nor a 60th second is accepted.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, true},     {23, 59, 59, 999, true}, {13, 5, 9, 123, true},
        {24, 0, 0, 0, false},   {0, 60, 0, 0, false},    {0, 0, 60, 0, false},
        {0, 0, 0, 1000, false}, {-1, 0, 0, 0, false},    {0, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.hour << ":" << c.minute << ":" << c.second << "." << c.millisecond);
        std::optional<DateTime> t =
            DateTime::FromParts(2024, 7, 1, c.hour, c.minute, c.second, c.millisecond, Kind::Utc);
        ASSERT_EQ(t.has_value(), c.exists);
        if (t) {
            EXPECT_EQ(t->Hour(), c.hour);
            EXPECT_EQ(t->Minute(), c.minute);
            EXPECT_EQ(t->Second(), c.second);
            EXPECT_EQ(t->Millisecond(), c.millisecond);
            EXPECT_EQ(t->GetKind(), Kind::Utc);
        }
    }
}

TEST(DateTimeTest, TicksCountFromYearOneToTheLastTickOf9999) {
    EXPECT_EQ(At(1, 1, 1).Ticks(), 0);
    // 719,162 days lie between year 1 and 1970, and 719,162 x 864,000,000,000 ticks gives this
    // value.
    EXPECT_EQ(At(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(At(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
    // 31 + 29 days and 12 hours later.
    EXPECT_EQ(At(2000, 3, 1, 12).Ticks(), 630'875'088'000'000'000);

    DateTime max = DateTime::MaxValue();
    // The range covers 3,652,059 whole days. Times 864,000,000,000 that is
    // 3,155,378,976,000,000,000, the first tick of year 10000, so the last valid tick is one less.
    EXPECT_EQ(max.Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(max.ToString(), "12/31/9999 23:59:59");
    EXPECT_EQ(max.Millisecond(), 999);
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    // The constructor clamps instead of failing: negative ticks become 0, and ticks past the end
    // become the maximum.
    EXPECT_EQ(DateTime(-5, Kind::Utc).Ticks(), 0);
    EXPECT_EQ(DateTime(std::numeric_limits<std::int64_t>::max(), Kind::Utc), max);
}

// Every existing day from 0001-01-01 to 9999-12-31, in calendar order, is exactly one day
// after the one before: no day is missing, doubled or invented.
TEST(DateTimeTest, EveryDayOfTheCalendarFollowsTheDayBefore) {
    // Advances by one day for each date that FromParts accepts, independently of the calendar code
    // under test.
    std::int64_t expectedTicks = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                std::optional<DateTime> t = DateTime::FromParts(year, month, day);
                if (!t) {
                    // Impossible dates such as 31 April are skipped without moving the expected
                    // count. A real day wrongly refused would thus leave the next accepted day one
                    // day ahead of expectation.
                    continue;
                }
                // Fatal checks stop at the first wrong day, since one slip would repeat for the
                // millions of days after it.
                ASSERT_EQ(t->Ticks(), expectedTicks) << year << "-" << month << "-" << day;
                ASSERT_EQ(t->Day(), day);
                ASSERT_EQ(t->Month(), month);
                ASSERT_EQ(t->Year(), year);
                expectedTicks += kTicksPerDay;
            }
        }
    }
    // Catches days lost at the very end, which no later day could reveal. The maximum is the last
    // tick of its day, so one more tick equals the full day count.
    EXPECT_EQ(expectedTicks, DateTime::MaxValue().Ticks() + 1);
}

TEST(DateTimeTest, ToStringIsTheGeneralFormAndParsesBackAsLocal) {
    struct Case {
        DateTime time;
        const char* text;
    };
    const std::vector<Case> cases = {
        {At(1, 1, 1), "01/01/0001 00:00:00"},
        {At(2024, 2, 29, 13, 5, 9, 0, Kind::Utc), "02/29/2024 13:05:09"},
        {At(987, 11, 3, 7, 0, 30, 0, Kind::Unspecified), "11/03/0987 07:00:30"},
        {At(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.time.ToString(), c.text);
        std::optional<DateTime> parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        // Holds for the UTC and Unspecified rows too, because only ticks are compared. The text
        // carries no kind, and the parsed date comes back as Local whatever the original was.
        EXPECT_EQ(*parsed, c.time);
        EXPECT_EQ(parsed->GetKind(), Kind::Local);
    }

    // Whitespace around the text is tolerated, unlike the doubled space inside it that the refusal
    // test lists.
    std::optional<DateTime> padded = DateTime::Parse(" \t02/29/2024 13:05:09\r\n");
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(*padded, At(2024, 2, 29, 13, 5, 9));

    // The text holds whole seconds: a round trip drops the milliseconds.
    EXPECT_EQ(DateTime::Parse(At(2024, 2, 29, 13, 5, 9, 750).ToString()),
              At(2024, 2, 29, 13, 5, 9));
}

TEST(DateTimeTest, ParseRefusesAnyOtherText) {
    // The last two entries pass an explicit length so that the embedded NUL stays part of the
    // string. The final literal is split after \0 because \023 would otherwise be read as a single
    // octal escape.
    const std::vector<std::string> texts = {
        "",
        "   ",
        "garbage",
        "02/30/2024 00:00:00",
        "02/29/2023 00:00:00",
        "13/01/2024 00:00:00",
        "00/10/2024 00:00:00",
        "01/00/2024 00:00:00",
        "01/01/0000 00:00:00",
        "02/29/2024 24:00:00",
        "02/29/2024 23:60:00",
        "02/29/2024 23:59:60",
        "2/9/2024 1:05:09",
        "02/29/2024 23:59",
        "02/29/2024",
        "02/29/2024T23:59:59",
        "02-29-2024 23:59:59",
        "2024/02/29 23:59:59",
        "02/29/2024  23:59:59",
        "02/29/2024 23:59:59 PM",
        "02/29/2024 23:59:59x",
        "x02/29/2024 23:59:59",
        "+2/29/2024 23:59:59",
        "02/29/20a4 23:59:59",
        "02/29/2024 -1:59:59",
        "02/29/2024 23:59:5",
        std::string("02/29/2024 23:59:59\0", 20),
        std::string("02/29/2024\0"
                    "23:59:59",
                    19),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(DateTime::Parse(text), std::nullopt);
    }
}

TEST(DateTimeTest, BinaryFormRoundTripsEveryKindThroughItsDecimalText) {
    DateTime time = At(2024, 2, 29, 13, 5, 9, 123);
    for (Kind kind : {Kind::Unspecified, Kind::Utc, Kind::Local}) {
        SCOPED_TRACE(static_cast<int>(kind));
        DateTime original(time.Ticks(), kind);
        std::int64_t binary = original.ToBinary();
        // The kind sits in the top two bits. Shifting the unsigned value brings in zeros, whereas
        // a set sign bit would smear ones across a signed shift.
        EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, static_cast<std::uint64_t>(kind));
        // The low 62 bits hold the ticks. The largest tick count, about 3.16e18, stays below 2^62,
        // about 4.61e18, so ticks never reach the kind bits.
        EXPECT_EQ(binary & ((std::int64_t{1} << 62) - 1), time.Ticks());

        // Goes through signed decimal text, so a value whose sign bit is set must survive as a
        // negative number.
        DateTime back = DateTime::FromBinary(std::stoll(std::to_string(binary)));
        EXPECT_EQ(back.Ticks(), original.Ticks());
        EXPECT_EQ(back.GetKind(), kind);
    }
    EXPECT_EQ(DateTime::MaxValue().ToBinary(), DateTime::MaxValue().Ticks());
}

TEST(DateTimeTest, ArithmeticCrossesMonthAndYearEndsAndClampsAtTheLimits) {
    struct Case {
        DateTime start;
        Duration step;
        DateTime expected;
    };
    const Duration day = Duration::FromHours(24);
    const Duration second = Duration::FromSeconds(1);
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // The 2024 rows cross 29 February, and 366 days lead from one New Year to the next. The last
    // four rows step past either end, two of them by the extreme 64-bit durations, where a plain
    // addition could overflow or leave the valid range.
    const std::vector<Case> cases = {
        {At(2023, 12, 31, 23, 30), Duration::FromHours(1), At(2024, 1, 1, 0, 30)},
        {At(2024, 1, 31, 8), day, At(2024, 2, 1, 8)},
        {At(2024, 2, 28, 12), day, At(2024, 2, 29, 12)},
        {At(2023, 2, 28, 12), day, At(2023, 3, 1, 12)},
        {At(2024, 3, 1), Duration{-second.ticks}, At(2024, 2, 29, 23, 59, 59)},
        {At(2024, 1, 1), Duration{-day.ticks}, At(2023, 12, 31)},
        {At(2024, 1, 1), Duration{366 * day.ticks}, At(2025, 1, 1)},
        {DateTime::MaxValue(), Duration{1}, DateTime::MaxValue()},
        {At(9999, 12, 31), Duration{most}, DateTime::MaxValue()},
        {DateTime::MinValue(), Duration{-day.ticks}, DateTime::MinValue()},
        {At(2024, 1, 1), Duration{least}, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.ToString() + " + " + std::to_string(c.step.ticks) + " ticks");
        EXPECT_EQ(c.start + c.step, c.expected);
        // Checked apart from the sum because equality would not notice a changed kind. It also has
        // to survive clamping.
        EXPECT_EQ((c.start + c.step).GetKind(), c.start.GetKind());
    }
    EXPECT_EQ(At(2024, 3, 1) - second, At(2024, 2, 29, 23, 59, 59));
    // The smallest 64-bit value has no positive counterpart, so subtraction cannot simply add the
    // negated duration. The expected result is still the upper limit.
    EXPECT_EQ(At(2024, 1, 1) - Duration{least}, DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue() - Duration{most}, DateTime::MinValue());
    EXPECT_DOUBLE_EQ((At(2024, 3, 1) - At(2024, 2, 1)).TotalDays(), 29.0);
}

TEST(DateTimeTest, DateIsMidnightOfTheSameDayAndKind) {
    // 999 milliseconds plus 9,999 ticks is the last tick of the day, as a millisecond has 10,000
    // ticks. Any rounding up would land on 1 March.
    DateTime late(At(2024, 2, 29, 23, 59, 59, 999).Ticks() + 9'999, Kind::Utc);
    DateTime date = late.Date();
    EXPECT_EQ(date, At(2024, 2, 29));
    EXPECT_EQ(date.GetKind(), Kind::Utc);
    EXPECT_EQ(At(2024, 3, 1).Date(), At(2024, 3, 1));
}

TEST(DateTimeTest, DurationConvertsUnitsAndRoundsToTheNearestTick) {
    EXPECT_EQ(Duration::FromSeconds(1.5).ticks, 15'000'000);
    // 0.00000016 seconds is 1.6 ticks, which truncation would turn into 1.
    EXPECT_EQ(Duration::FromSeconds(0.00000016).ticks, 2);
    EXPECT_EQ(Duration::FromHours(36).TotalDays(), 1.5);
    EXPECT_EQ(Duration::FromSeconds(90).TotalMinutes(), 1.5);
    // Far beyond 64 bits, where a direct cast from double would be undefined, so the conversion
    // must saturate at both ends.
    EXPECT_EQ(Duration::FromSeconds(1e300).ticks, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Duration::FromSeconds(-1e300).ticks, std::numeric_limits<std::int64_t>::min());
}

TEST(WallClockTest, ManualClockMovesOnlyWhenToldAndKeepsItsOffset) {
    // The start is local time and the offset is how far local runs ahead of UTC: 23:00 minus 2
    // hours gives 21:00 UTC. The kind passed in is replaced by Local.
    engine::ManualWallClock clock(At(2024, 12, 31, 23, 0, 0, 0, Kind::Unspecified),
                                  Duration::FromHours(2));
    EXPECT_EQ(clock.LocalNow(), At(2024, 12, 31, 23));
    EXPECT_EQ(clock.LocalNow().GetKind(), Kind::Local);
    EXPECT_EQ(clock.UtcNow(), At(2024, 12, 31, 21));
    EXPECT_EQ(clock.UtcNow().GetKind(), Kind::Utc);

    // Local time enters 2025 while UTC, at 22:30, is still in 2024.
    clock.Advance(Duration::FromHours(1.5));
    EXPECT_EQ(clock.LocalNow(), At(2025, 1, 1, 0, 30));
    EXPECT_EQ(clock.UtcNow(), At(2024, 12, 31, 22, 30));

    // The digits are taken as local time even though they are marked UTC, and the two-hour offset
    // stays in force, which puts UTC on the previous day.
    clock.SetLocalNow(At(2025, 3, 1, 0, 0, 0, 0, Kind::Utc));
    EXPECT_EQ(clock.LocalNow().GetKind(), Kind::Local);
    EXPECT_EQ(clock.UtcNow(), At(2025, 2, 28, 22));
}

/// Puts the process in central European time for one test (one hour east of UTC, two in
/// summer, from the last Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC)
/// and restores the old zone.
class TimeZoneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* previous = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer from getenv. The empty
        // optional records that the variable was unset, which differs from being set to an empty
        // text.
        previous_ = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        // POSIX offsets count westward, so -1 means one hour east. The October change is given as
        // 03:00 summer time, which is 01:00 UTC.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library reread TZ; it is repeated after restoring for the same reason.
        tzset();
    }
    void TearDown() override {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

/// The instant the system clock reads in the test below.
std::chrono::system_clock::time_point gSystemNow;

TEST_F(TimeZoneFixture, SystemClockGivesUtcAndLocalTimeOfTheMachinesZoneAtThatInstant) {
    SKIP_IN_BROWSER_BUILD("time zone set by the process");
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // The rows on either side of each change are one second apart in UTC, yet local time jumps
    // from 01:59:59 to 03:00 in March and falls from 02:59:59 to 02:00 in October. The offset must
    // therefore come from the instant being converted.
    const Case cases[] = {
        {At(2024, 1, 15, 12, 0, 0, 0, Kind::Utc), At(2024, 1, 15, 13)},
        {At(2024, 7, 15, 12, 0, 0, 0, Kind::Utc), At(2024, 7, 15, 14)},
        // Summer time starts at 01:00 UTC: local 02:00 to 03:00 never happens.
        {At(2024, 3, 31, 0, 59, 59, 0, Kind::Utc), At(2024, 3, 31, 1, 59, 59)},
        {At(2024, 3, 31, 1, 0, 0, 0, Kind::Utc), At(2024, 3, 31, 3)},
        // It ends at 01:00 UTC: local 02:00 to 03:00 happens twice.
        {At(2024, 10, 27, 0, 59, 59, 0, Kind::Utc), At(2024, 10, 27, 2, 59, 59)},
        {At(2024, 10, 27, 1, 0, 0, 0, Kind::Utc), At(2024, 10, 27, 2)},
        {At(1970, 1, 1, 0, 0, 0, 0, Kind::Utc), At(1970, 1, 1, 1)},
    };
    const DateTime epoch = At(1970, 1, 1, 0, 0, 0, 0, Kind::Utc);
    // The clock asks this function for the time, so assigning the global moves both its UTC and
    // local readings.
    engine::SystemWallClock clock([] { return gSystemNow; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString());
        // Converts ticks since 1970 to whole seconds. Noon UTC on 15 January 2024 is
        // 17,053,200,000,000,000 ticks, or 1,705,320,000 seconds; the division is exact because no
        // row has a fraction of a second.
        gSystemNow = std::chrono::system_clock::time_point(
            std::chrono::seconds((c.utc - epoch).ticks / Duration::kTicksPerSecond));
        EXPECT_EQ(clock.UtcNow(), c.utc);
        EXPECT_EQ(clock.UtcNow().GetKind(), Kind::Utc);
        EXPECT_EQ(clock.LocalNow(), c.local);
        EXPECT_EQ(clock.LocalNow().GetKind(), Kind::Local);
    }
}

}  // namespace

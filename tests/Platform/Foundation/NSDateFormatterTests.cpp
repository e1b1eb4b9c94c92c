/*
 * Checks how a date and time is written for different regions, and how ISO 8601 text is read,
 * first as it stands and then shifted to the local time zone. Moments are plain values of year,
 * month, day, hour and minute, so seconds in the input leave no trace in the result. The zone test
 * changes TZ for the whole process and restores it at the end.
 */
#include "Platform/Foundation/NSDateFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

TEST(NSDateFormatterTests, EachRegionWritesTheDateAndTimeItsOwnWay)
{
    const NSDateFormatter::Moment afternoon { 2026, 12, 21, 16, 45 };
    // Chosen for its small numbers: it shows which regions pad day and month with zeros, and that
    // hour 0 is written as 12 AM on a twelve-hour clock.
    const NSDateFormatter::Moment earlyMorning { 2027, 3, 4, 0, 5 };
    // The region decides, not the language alone: \"fr-CH\" writes dots where \"fr-FR\" writes
    // slashes. A bare \"en\" is written like \"en-US\".
    const struct {
        const char* tag;
        const char* afternoon;
        const char* earlyMorning;
    } cases[] = {
        { "en-US", "12/21/2026, 4:45 PM", "3/4/2027, 12:05 AM" },
        { "en", "12/21/2026, 4:45 PM", "3/4/2027, 12:05 AM" },
        { "en-GB", "21/12/2026, 16:45", "04/03/2027, 00:05" },
        { "de-DE", "21.12.2026, 16:45", "04.03.2027, 00:05" },
        { "de", "21.12.2026, 16:45", "04.03.2027, 00:05" },
        { "fr-FR", "21/12/2026 16:45", "04/03/2027 00:05" },
        { "fr-CH", "21.12.2026 16:45", "04.03.2027 00:05" },
        { "es-ES", "21/12/2026, 16:45", "04/03/2027, 00:05" },
        { "pt-BR", "21/12/2026 16:45", "04/03/2027 00:05" },
        { "pt-PT", "21/12/2026 16:45", "04/03/2027 00:05" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.tag);
        NSDateFormatter formatter { NSLocale(test.tag) };
        EXPECT_EQ(formatter.dateTimeString(afternoon), test.afternoon);
        EXPECT_EQ(formatter.dateTimeString(earlyMorning), test.earlyMorning);
    }
    // Noon is the other edge of the twelve-hour clock: hour 12 stays 12 but is already PM.
    EXPECT_EQ(NSDateFormatter(NSLocale("en-US")).timeString({ 2026, 1, 1, 12, 0 }), "12:00 PM");
}

TEST(NSDateFormatterTests, OnlyAWholeIsoMomentIsRead)
{
    auto moment = NSDateFormatter::momentFromISO8601("2026-12-21T16:45:03Z");
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->year, 2026);
    EXPECT_EQ(moment->month, 12);
    EXPECT_EQ(moment->day, 21);
    EXPECT_EQ(moment->hour, 16);
    EXPECT_EQ(moment->minute, 45);
    // Seconds and the final Z may be left out, and 29 February is accepted because 2024 is a leap
    // year.
    EXPECT_TRUE(NSDateFormatter::momentFromISO8601("2024-02-29T00:00"));
    // Refused are a missing time, a month 13, 29 February in a common year, hour 24, a space in
    // place of the T, another date order and a minute of one digit.
    for (const char* bad : { "", "2026-12-21", "2026-13-01T10:00:00Z", "2026-02-29T10:00:00Z", "2026-12-21T24:00:00Z",
             "2026-12-21 16:45:03", "21/12/2026 16:45", "2026-12-21T16:4" })
        EXPECT_FALSE(NSDateFormatter::momentFromISO8601(bad)) << bad;
}

// A kept time is in UTC; a person reads it on the clock of their own zone, across midnight too.
TEST(NSDateFormatterTests, AUtcMomentIsReadOnTheLocalClock)
{
    const char* saved = std::getenv("TZ");
    // Copied before the loop, since setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // In a POSIX zone the sign is turned round: CET-1 is one hour ahead of UTC, so 23:30 becomes
    // 00:30 on the next day. EST5 is five hours behind, so 02:10 on 1 January becomes 21:10 on 31
    // December of the year before. The last row has no Z and is taken as local time already, so
    // nothing is shifted.
    const struct {
        const char* zone;
        const char* iso;
        NSDateFormatter::Moment local;
    } cases[] = {
        { "UTC0", "2026-12-21T23:30:00Z", { 2026, 12, 21, 23, 30 } },
        { "CET-1", "2026-12-21T23:30:00Z", { 2026, 12, 22, 0, 30 } },
        { "EST5", "2027-01-01T02:10:00Z", { 2026, 12, 31, 21, 10 } },
        { "EST5", "2026-12-21T23:30", { 2026, 12, 21, 23, 30 } },
    };
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        // Makes the C library read the changed TZ; setenv alone need not take effect on local
        // times.
        tzset();
        std::optional<NSDateFormatter::Moment> moment = NSDateFormatter::localMomentFromISO8601(c.iso);
        ASSERT_TRUE(moment) << c.iso;
        EXPECT_EQ(moment->year, c.local.year) << c.zone << " " << c.iso;
        EXPECT_EQ(moment->month, c.local.month) << c.zone << " " << c.iso;
        EXPECT_EQ(moment->day, c.local.day) << c.zone << " " << c.iso;
        EXPECT_EQ(moment->hour, c.local.hour) << c.zone << " " << c.iso;
        EXPECT_EQ(moment->minute, c.local.minute) << c.zone << " " << c.iso;
    }
    EXPECT_FALSE(NSDateFormatter::localMomentFromISO8601("2026-12-21"));
    // A variable that was not set before is removed again, not left empty, and the library is told
    // once more.
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}

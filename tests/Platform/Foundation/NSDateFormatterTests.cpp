#include "Platform/Foundation/NSDateFormatter.h"

#include <gtest/gtest.h>

namespace {

TEST(NSDateFormatterTests, EachRegionWritesTheDateAndTimeItsOwnWay)
{
    const NSDateFormatter::Moment afternoon { 2026, 12, 21, 16, 45 };
    const NSDateFormatter::Moment earlyMorning { 2027, 3, 4, 0, 5 };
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
    EXPECT_TRUE(NSDateFormatter::momentFromISO8601("2024-02-29T00:00"));
    for (const char* bad : { "", "2026-12-21", "2026-13-01T10:00:00Z", "2026-02-29T10:00:00Z", "2026-12-21T24:00:00Z",
             "2026-12-21 16:45:03", "21/12/2026 16:45", "2026-12-21T16:4" })
        EXPECT_FALSE(NSDateFormatter::momentFromISO8601(bad)) << bad;
}

}

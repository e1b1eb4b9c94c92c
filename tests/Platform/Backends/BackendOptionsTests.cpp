/*
 * Runs argument lists through BackendOptions::parse and checks both sides of its result: the
 * accepted values, and the error text on refusal. An accepted list gives the getters their values,
 * with an empty scale or density where no option set one. The refusals run as tables in which one
 * row is one argument list. Nothing here opens a window or reads a script.
 */
#include "Platform/Backends/BackendOptions.h"

#include <gtest/gtest.h>

TEST(BackendOptions, ReadsTheWindowAndTheHeadlessForms)
{
    auto window = BackendOptions::parse({});
    ASSERT_TRUE(window) << window.error();
    EXPECT_FALSE(window->isHeadless());
    EXPECT_FALSE(window->scale());

    auto scaled = BackendOptions::parse({ "--scale", "1", "--documents", "/tmp/docs" });
    ASSERT_TRUE(scaled) << scaled.error();
    EXPECT_EQ(scaled->scale(), 1.0f);
    EXPECT_FALSE(scaled->ppi());
    EXPECT_EQ(scaled->documentsPath(), "/tmp/docs");

    // The density is the display's only: it leaves the window's scale to --scale or to the display.
    auto dense = BackendOptions::parse({ "--ppi", "96", "--scale", "2" });
    ASSERT_TRUE(dense) << dense.error();
    EXPECT_EQ(dense->ppi(), 96.0f);
    EXPECT_EQ(dense->scale(), 2.0f);
    auto densityOnly = BackendOptions::parse({ "--ppi", "109.5" });
    ASSERT_TRUE(densityOnly) << densityOnly.error();
    EXPECT_FALSE(densityOnly->scale());

    // The script path "-" is kept as given: parsing does not turn it into a stream or a file name.
    auto headless = BackendOptions::parse({ "--headless", "--scale", "3", "--script", "-" });
    ASSERT_TRUE(headless) << headless.error();
    EXPECT_TRUE(headless->isHeadless());
    EXPECT_EQ(headless->scale(), 3.0f);
    EXPECT_EQ(headless->scriptPath(), "-");
}

TEST(BackendOptions, RefusesWhatItCannotUse)
{
    // A null error marks the rows where just the start of the message is compared. The scale rows
    // show that the value is a whole number written without a point: "2.0" is refused like "1.5",
    // and 0 and 9 are out of range.
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        { { "--headless" }, "--headless needs --script FILE (\"-\" reads standard input)" },
        { { "--script", "a.txt" }, "--script needs --headless" },
        { { "--headless", "--script" }, "--script needs a value" },
        { { "--fast" }, "unknown argument \"--fast\"" },
        { { "--scale", "0" }, nullptr },
        { { "--scale", "1.5" }, nullptr },
        { { "--scale", "2.0" }, nullptr },
        { { "--scale", "9" }, nullptr },
        { { "--scale", "two" }, nullptr },
    };
    for (auto& c : cases) {
            auto options = BackendOptions::parse(c.arguments);
        // The arguments must not be empty, since front() names the row in the failure message.
        ASSERT_FALSE(options) << c.arguments.front();
        if (c.error)
            EXPECT_EQ(options.error(), c.error);
        else
            EXPECT_EQ(options.error().rfind("--scale takes", 0), 0u) << options.error();
    }
}

TEST(BackendOptions, TakesATallerScreenInWholePoints)
{
    EXPECT_EQ(BackendOptions::parse({})->screenHeight(), 480.0f);
    auto tall = BackendOptions::parse({ "--headless", "--height", "692", "--script", "-" });
    ASSERT_TRUE(tall) << tall.error();
    EXPECT_EQ(tall->screenHeight(), 692.0f);
    auto shortest = BackendOptions::parse({ "--height", "480" });
    EXPECT_TRUE(shortest) << shortest.error();

    // 479 and 1601 lie just outside the range, while 480 was accepted above. rfind with position 0
    // can match at the start alone, so it works as a starts-with test.
    for (const char* height : { "479", "1601", "692.5", "tall", "-700" }) {
        auto options = BackendOptions::parse({ "--height", height });
        ASSERT_FALSE(options) << height;
        EXPECT_EQ(options.error().rfind("--height takes", 0), 0u) << options.error();
    }
    EXPECT_FALSE(BackendOptions::parse({ "--calibrate", "--height", "600" }));
}

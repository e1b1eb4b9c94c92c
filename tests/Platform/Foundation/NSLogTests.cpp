/*
 * Captures stderr and installs a hook to compare both outputs of a log call: the hook gets the
 * bare message, stderr the stamped line.
 */
#include "Platform/Foundation/NSLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NSLogTests, WritesATimestampedLineAndFeedsTheHook)
{
    std::vector<std::string> seen;
    NSLogSetHook([&](std::string_view message) { seen.emplace_back(message); });
    testing::internal::CaptureStderr();
    NSLog("The Setting File: %@.", std::string("/tmp/setting.pinfo"));
    NSLog("began 5");
    std::string written = testing::internal::GetCapturedStderr();
    // The hook holds `seen` by reference, so it must go before that vector does; the next call
    // must leave `seen` unchanged.
    NSLogSetHook({});
    NSLog("not seen by the removed hook");

    EXPECT_EQ(seen, (std::vector<std::string> { "The Setting File: /tmp/setting.pinfo.", "began 5" }));
    EXPECT_THAT(written, testing::MatchesRegex(
        "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} kestrova\\[[0-9]+\\] The Setting File: /tmp/setting\\.pinfo\\.\n"
        "[0-9-]+ [0-9:.]+ kestrova\\[[0-9]+\\] began 5\n"));
}

}

// The keys under the script driver: each presses the visible screen's own button, so the screens
// move exactly as they do under a finger.
#include "tests/Platform/Backends/ChildProcess.h"
#include "tests/Platform/Foundation/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

struct KeyRun {
    ChildProcessResult process;
    std::vector<json> stacks;
    std::vector<std::string> trees;
};

KeyRun runScript(const std::string& script)
{
    TemporaryFolder documents;
    KeyRun run;
    run.process = runChildProcess({ KESTROVA_EXECUTABLE, "--headless", "--documents", documents.path(), "--script", "-" }, script);
    std::istringstream lines(run.process.output);
    std::string line;
    while (std::getline(lines, line)) {
        json parsed = json::parse(line, nullptr, false);
        if (parsed.is_array())
            run.stacks.push_back(parsed);
        else if (parsed.is_object() && parsed.contains("class"))
            run.trees.push_back(line);
    }
    return run;
}

} // namespace

TEST(KeyboardScript, EscapeAndBackspacePressTheWayBackInItsOrderOfPreference)
{
    KeyRun run = runScript(R"(key escape
stack
tap "About"
wait 0.6
key escape
wait 0.6
stack
tap "Eye Chart"
wait 0.6
key escape
wait 0.6
stack
key backspace
wait 0.6
stack
tap "Color IQ"
wait 0.6
tap "Result"
wait 0.6
key escape
wait 0.6
stack
key escape
wait 0.6
stack
tap "Color Test"
wait 0.6
key escape
wait 0.6
stack
)");
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    std::vector<json> expected {
        { "RootViewController" }, // nothing to go back to: nothing happens
        { "RootViewController" }, // About's "Back"
        { "RootViewController", "EyeChartViewController" }, // the settings page's "OK"
        { "RootViewController" }, // the chart's "Back"
        { "RootViewController", "ColorIQViewController" }, // the result's "Test Again", not its "Home"
        { "RootViewController" }, // the board's "Back"
        { "RootViewController" }, // the plates' "Home"
    };
    EXPECT_EQ(run.stacks, expected);
}

TEST(KeyboardScript, LeftAndRightTurnTheGallery)
{
    KeyRun run = runScript(R"(tap "Vision Illusion"
wait 0.6
key right
wait 0.6
tree
key right
wait 0.6
key left
wait 0.6
tree
)");
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    ASSERT_EQ(run.trees.size(), 2u) << run.process.output;
    EXPECT_NE(run.trees[0].find("\"Vision Illusion: 2/"), std::string::npos) << run.trees[0];
    EXPECT_NE(run.trees[1].find("\"Vision Illusion: 2/"), std::string::npos) << run.trees[1];
}

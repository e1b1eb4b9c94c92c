// The keys under the script driver: each presses the visible screen's own button, so the screens
// move exactly as they do under a finger.
#include "tests/Classes/ApplicationScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Whether some view of the tree shows the text, or text beginning with it.
bool showsTextStartingWith(const json& tree, const std::string& start)
{
    return tree.dump().find("\"" + start) != std::string::npos;
}

} // namespace


TEST(KeyboardScript, EscapeAndBackspacePressTheWayBackInItsOrderOfPreference)
{
    ApplicationScriptRun run = runApplicationScript(R"(key escape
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
    ApplicationScriptRun run = runApplicationScript(R"(tap "Vision Illusion"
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
    EXPECT_TRUE(showsTextStartingWith(run.trees[0], "Vision Illusion: 2/")) << run.trees[0];
    EXPECT_TRUE(showsTextStartingWith(run.trees[1], "Vision Illusion: 2/")) << run.trees[1];
}

TEST(KeyboardScript, AKeyWhoseBarHasFadedBringsTheBarsBackAndPressesItsButton)
{
    // Both screens fade their bars five seconds after they appear.
    ApplicationScriptRun run = runApplicationScript(R"(tap "Vision Illusion"
wait 6.5
key right
wait 0.6
tree
wait 6.5
key escape
wait 0.6
stack
tap "Eye Chart"
wait 0.6
key escape
wait 6.5
key escape
wait 0.6
stack
)");
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    ASSERT_EQ(run.trees.size(), 1u) << run.process.output;
    EXPECT_TRUE(showsTextStartingWith(run.trees[0], "Vision Illusion: 2/")) << run.trees[0];
    std::vector<json> expected {
        { "RootViewController" }, // the gallery's "Home", shown again first
        { "RootViewController" }, // the chart's "Back", shown again first
    };
    EXPECT_EQ(run.stacks, expected);
}

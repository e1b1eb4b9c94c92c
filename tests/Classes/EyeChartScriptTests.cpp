// The eye chart under the script driver: opened from the home menu, revealed by its settings
// page's OK, its bars fading and brought back by a tap on the chart.
#include "tests/Classes/ApplicationScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Searches depth first, a view before its subviews, and gives null when nothing matches. The
// result points into the given tree, which must outlive it.
const json* findClass(const json& view, const std::string& className)
{
    if (view.value("class", "") == className)
        return &view;
    if (!view.contains("subviews"))
        return nullptr;
    for (const json& subview : view["subviews"]) {
        if (const json* found = findClass(subview, className))
            return found;
    }
    return nullptr;
}

// Takes direct subviews only, in the tree's order. On a const json, operator[] needs the key to
// exist, so the view passed in must have "subviews".
std::vector<std::string> buttonTitles(const json& chart)
{
    std::vector<std::string> titles;
    for (const json& subview : chart["subviews"]) {
        if (subview["class"] == "UIButton")
            titles.push_back(subview["title"]);
    }
    return titles;
}

TEST(EyeChartScript, TheChartComesFromTheSettingsPageAndItsBarsFadeAndReturn)
{
    // The first stack is taken with the settings page on top and the second after its OK. The
    // trees follow the OK by 0.6 seconds, then a further 5.5, then 0.7 after the tap on the chart.
    ApplicationScriptRun run = runApplicationScript(
        "tap \"Eye Chart\"\n"
        "wait 0.6\n"
        "stack\n"
        "tap \"OK\"\n"
        "wait 0.6\n"
        "stack\n"
        "tree\n"
        "wait 5.5\n"
        "tree\n"
        "tap 100 200\n"
        "wait 0.7\n"
        "tree\n"
        "terminate\n");
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    const std::vector<json>& stacks = run.stacks;
    const std::vector<json>& trees = run.trees;
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0], json({ "RootViewController", "EyeChartViewController", "SnellenChartSettingsViewController" }));
    EXPECT_EQ(stacks[1], json({ "RootViewController", "EyeChartViewController" }));

    ASSERT_EQ(trees.size(), 3u);
    const json* chart = findClass(trees[0], "SnellenChartView");
    ASSERT_TRUE(chart);
    EXPECT_EQ(buttonTitles(*chart), (std::vector<std::string> { "20/200", "20/100", "20/70", "20/50", "20/40", "20/30", "20/25", "20/20" }));

    // One alpha for each tree: bars shown, faded out, and back after the tap.
    const float alphas[] = { 1, 0, 1 };
    for (size_t moment = 0; moment < trees.size(); ++moment) {
        SCOPED_TRACE(moment);
        const json* toolbar = findClass(trees[moment], "UIToolbar");
        const json* navigationBar = findClass(trees[moment], "UINavigationBar");
        ASSERT_TRUE(toolbar && navigationBar);
        // Compared exactly, so a fade still under way when the tree is taken, at 0.98 for example,
        // fails.
        EXPECT_EQ((*toolbar)["alpha"].get<float>(), alphas[moment]);
        EXPECT_EQ((*navigationBar)["alpha"].get<float>(), alphas[moment]);
    }
}

}

// The application itself under the script driver: launch, each entry opened and left, termination.
#include "tests/Classes/ApplicationScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

json stack(std::initializer_list<const char*> screens)
{
    json names = json::array();
    for (const char* screen : screens)
        names.push_back(screen);
    return names;
}

TEST(ApplicationScript, OpensEachEntryAndComesBack)
{
    // Each switch takes half a second; the screens take no touches until it has ended.
    ApplicationScriptRun run = runApplicationScript(R"(stack
tap "About"
wait 0.6
stack
tap "App 3"
tap "Back"
wait 0.6
stack
tap "Eye Chart"
wait 0.6
stack
tap "OK"
wait 0.6
stack
tap "Back"
wait 0.6
tap "Color Test"
wait 0.6
stack
tap "Home"
wait 0.6
tap "Color IQ"
wait 0.6
stack
tap "Back"
wait 0.6
tap "Vision Illusion"
wait 0.6
stack
tap "Home"
wait 0.6
stack
terminate
)");
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    const json home = stack({ "RootViewController" });
    std::vector<json> expected {
        home,
        stack({ "RootViewController", "AboutViewController" }),
        home,
        stack({ "RootViewController", "EyeChartViewController", "SnellenChartSettingsViewController" }),
        stack({ "RootViewController", "EyeChartViewController" }),
        stack({ "RootViewController", "ColorTestViewController" }),
        stack({ "RootViewController", "ColorIQViewController" }),
        stack({ "RootViewController", "VisionIllusionViewController" }),
        home,
    };
    EXPECT_EQ(run.stacks, expected);
    EXPECT_EQ(run.openedAddresses, std::vector<std::string> { "https://store.example.com/app/kestrova-night-mode" });
}

TEST(ApplicationScript, TheHomeMenuTakesNoTouchesWhileASwitchRuns)
{
    ApplicationScriptRun run = runApplicationScript("tap \"About\"\ntap \"Back\"\nstack\nwait 0.6\nstack\n");
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    // The second tap came while About was still moving in, so it went nowhere.
    EXPECT_EQ(run.stacks, (std::vector<json> { stack({ "RootViewController", "AboutViewController" }), stack({ "RootViewController", "AboutViewController" }) }));
}

}

/*
 * Tests that a screen density written to a property list comes back unchanged, and that load gives
 * no value for a missing file or for content it cannot accept.
 */
#include "Platform/UIKit/UIScreenCalibration.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

TEST(UIScreenCalibration, ASavedDensityIsReadBackAndAnythingElseIsNoCalibration)
{
    TemporaryFolder folder;
    std::string path = folder.file("settings/kestrova/display.plist");
    EXPECT_FALSE(UIScreenCalibration::load(path)) << "missing";
    ASSERT_TRUE(UIScreenCalibration::save(path, 109.7f)) << "the folder is made";
    ASSERT_TRUE(UIScreenCalibration::load(path));
    EXPECT_FLOAT_EQ(*UIScreenCalibration::load(path), 109.7f);

    // Wraps a body in a valid plist, so that these cases fail or pass by their content and not by
    // their XML.
    auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<float> ppi;
    } cases[] = {
        { "empty", "", std::nullopt },
        { "garbage", "109.7 ppi", std::nullopt },
        { "not a dictionary", plist("<array><real>109.7</real></array>"), std::nullopt },
        { "not a number", plist("<dict><key>pixelsPerInch</key><string>109.7</string></dict>"), std::nullopt },
        { "no real display", plist("<dict><key>pixelsPerInch</key><real>20</real></dict>"), std::nullopt },
        { "a whole number", plist("<dict><key>pixelsPerInch</key><integer>96</integer></dict>"), 96.0f },
    };
    for (const Case& c : cases) {
        // Replaces the good file saved above, so a refused case cannot be answered from that
        // earlier value.
        TemporaryFolder::write(path, c.bytes);
        EXPECT_EQ(UIScreenCalibration::load(path), c.ppi) << c.what;
    }

    // On Linux, /proc does not let a program make folders, so save must report failure.
    EXPECT_FALSE(UIScreenCalibration::save("/proc/kestrova/display.plist", 96)) << "a folder that cannot be made";
}

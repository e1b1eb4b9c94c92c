// The application on a phone taller than 320 x 480 (--height), under the script driver: every
// screen fills the taller screen, bars at their edges and lists and galleries taking the room,
// while the eye chart and the colour ordering board keep their size, centred, and still work.
#include "Classes/ColorIQViewController.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "tests/Classes/ApplicationScriptRun.h"
#include "tests/support/TemporaryFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// A 390 x 844 phone: 320 points wide, 320 x 844 / 390 high.
constexpr float screenHeight = 692;
constexpr float extraHeight = screenHeight - 480;

CGRect rectOf(const json& numbers)
{
    return CGRectMake(numbers[0].get<float>(), numbers[1].get<float>(), numbers[2].get<float>(), numbers[3].get<float>());
}

// The window frames of the views a test picks, back to front.
std::vector<CGRect> windowFramesOf(const json& node, const std::function<bool(const json&)>& picks)
{
    std::vector<CGRect> frames;
    if (picks(node))
        frames.push_back(rectOf(node["windowFrame"]));
    for (const json& subview : node["subviews"]) {
        std::vector<CGRect> inside = windowFramesOf(subview, picks);
        frames.insert(frames.end(), inside.begin(), inside.end());
    }
    return frames;
}

std::function<bool(const json&)> ofClass(const char* name)
{
    return [name](const json& node) { return node.value("class", "") == name; };
}

std::function<bool(const json&)> showing(const char* text)
{
    return [text](const json& node) {
        for (const char* field : { "text", "title", "label" }) {
            if (node.contains(field) && node[field] == text)
                return true;
        }
        return false;
    };
}

CGRect only(const std::vector<CGRect>& frames)
{
    EXPECT_EQ(frames.size(), 1u);
    return frames.empty() ? CGRectZero : frames.front();
}

RefPtr<CGImage> readPicture(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return CGImageCreateWithPNGData(bytes.data(), bytes.size());
}

// The first row below the status bar whose pixels are all black, or -1.
int firstBlackRow(const CGImage& picture)
{
    for (size_t y = 20; y < picture.height(); ++y) {
        bool black = true;
        for (size_t x = 0; x < picture.width() && black; ++x) {
            CGPixel pixel = picture.pixelAt(x, y);
            black = pixel.red < 8 && pixel.green < 8 && pixel.blue < 8;
        }
        if (black)
            return static_cast<int>(y);
    }
    return -1;
}

TEST(TallScreenScript, EveryScreenFillsTheTallerScreenAndTheChartAndBoardStandCentred)
{
    TemporaryFolder folder;
    const char* screens[] = { "home", "chart", "board", "gallery" };
    auto shot = [&](const char* name) { return "screenshot " + folder.file(std::string(name) + ".png") + "\n"; };
    // Row 0, slot 1 of the board rests at y 58 to 101 of the board, which stands 10 points below
    // the screen's top plus half the extra height; the drag ends past the centre of slot 3.
    const std::string script = "wait 0.6\ntree\n" + shot("home")
        + "tap \"Eye Chart\"\nwait 0.6\ntap \"OK\"\nwait 0.6\ntree\n" + shot("chart") + "tap \"Back\"\nwait 0.6\nstack\n"
        + "tap \"Color IQ\"\nwait 0.6\ntree\n" + shot("board") + "drag 291.5 195.5 291.5 290 0.3 10\nwait 0.3\ntree\n"
        + "tap \"Back\"\nwait 0.6\n"
        + "tap \"Vision Illusion\"\nwait 0.6\ntree\n" + shot("gallery") + "tap \"Home\"\nwait 0.6\nstack\n";
    ApplicationScriptRun run = runApplicationScript(script, folder.path(), { "--height", "692", "--scale", "1" });
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    ASSERT_EQ(run.trees.size(), 5u) << run.process.output;
    ASSERT_EQ(run.stacks.size(), 2u) << run.process.output;
    const json& home = run.trees[0];
    const json& chart = run.trees[1];
    const json& board = run.trees[2];
    const json& gallery = run.trees[4];

    // The home menu: the window and the screen are the taller ones, the note at the bottom stays
    // at the bottom, and the rows of tests spread apart.
    EXPECT_EQ(rectOf(home["windowFrame"]), CGRectMake(0, 0, 320, screenHeight));
    CGRect note = only(windowFramesOf(home, showing("A screening aid, not a diagnosis.")));
    EXPECT_EQ(note.origin.y, 20 + 392 + extraHeight);
    std::vector<CGRect> eyeChart = windowFramesOf(home, [](const json& node) { return node.value("class", "") == "UIButton" && showing("Eye Chart")(node); });
    std::vector<CGRect> colorIQ = windowFramesOf(home, [](const json& node) { return node.value("class", "") == "UIButton" && showing("Color IQ")(node); });
    ASSERT_EQ(eyeChart.size(), 1u);
    ASSERT_EQ(colorIQ.size(), 1u);
    EXPECT_GT(eyeChart[0].origin.y, 20 + 90);
    EXPECT_GT(colorIQ[0].origin.y - eyeChart[0].origin.y, 156);
    EXPECT_LT(CGRectGetMaxY(colorIQ[0]), note.origin.y);

    // The eye chart: the chart view fills the screen, its picture keeps its size in the middle,
    // the toolbar is at the bottom, and its Back button took the tap there.
    EXPECT_EQ(only(windowFramesOf(chart, ofClass("SnellenChartView"))), CGRectMake(0, 20, 320, screenHeight - 20));
    std::vector<CGRect> pictures = windowFramesOf(chart, [](const json& node) { return node.value("image", json()) == "46px-Snellen_chart.png"; });
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0], CGRectMake(0, 20 + extraHeight / 2, 320, 460));
    EXPECT_EQ(only(windowFramesOf(chart, showing("20/20"))).origin.y, 20 + extraHeight / 2 + 302);
    EXPECT_EQ(only(windowFramesOf(chart, ofClass("UIToolbar"))).origin.y, screenHeight - 44);
    EXPECT_EQ(run.stacks[0], json({ "RootViewController" }));

    // The board: forty blocks, as far from the screen's top as from its bottom; a drag moves the
    // block to where the finger took it.
    std::vector<CGRect> blocks = windowFramesOf(board, ofClass("ColorIQView"));
    ASSERT_EQ(blocks.size(), 40u);
    CGRect all = blocks.front();
    for (const CGRect& block : blocks)
        all = CGRectUnion(all, block);
    EXPECT_EQ(all.size, CGSizeMake(193, 461));
    EXPECT_LE(std::abs((all.origin.y - 20) - (screenHeight - CGRectGetMaxY(all))), 1);
    std::vector<CGRect> dropped = windowFramesOf(run.trees[3], ofClass("ColorIQView"));
    ASSERT_EQ(dropped.size(), 40u);
    CGRect slot3 = ColorIQViewController::slotFrame(0, 3);
    EXPECT_EQ(dropped.back(), CGRectOffset(slot3, 0, 10 + extraHeight / 2));
    EXPECT_NE(run.process.errors.find("began 5"), std::string::npos);

    // The gallery: its pages take the whole screen below the top bar's edge, the toolbar is at the
    // bottom and its Home button works.
    EXPECT_EQ(only(windowFramesOf(gallery, ofClass("TapAwareScrollView"))), CGRectMake(0, 20, 320, screenHeight - 20));
    EXPECT_EQ(windowFramesOf(gallery, ofClass("VisionIllusionImageBrowseView")).front().size.height, screenHeight - 20);
    EXPECT_EQ(only(windowFramesOf(gallery, ofClass("UIToolbar"))).origin.y, screenHeight - 44);
    EXPECT_EQ(run.stacks[1], json({ "RootViewController" }));

    // No screen leaves a band of black below the status bar.
    for (const char* name : screens) {
        RefPtr<CGImage> picture = readPicture(folder.file(std::string(name) + ".png"));
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->height(), static_cast<size_t>(screenHeight)) << name;
        EXPECT_EQ(firstBlackRow(*picture), -1) << name;
    }
}

}

// The colour ordering test in the application itself, under the script driver: the board as the
// home menu opens it, a drag by one slot, and the score the result screen shows for what the
// board shows.
#include "Classes/ColorIQViewController.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "tests/Classes/ApplicationScriptRun.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

using nlohmann::json;

namespace {

struct Block {
    CGRect frame; // in the board's root view
    CGRect windowFrame;
};

CGRect rectOf(const json& numbers)
{
    return CGRectMake(numbers[0].get<float>(), numbers[1].get<float>(), numbers[2].get<float>(), numbers[3].get<float>());
}

// The blocks of a tree, back to front.
void collectBlocks(const json& node, std::vector<Block>& blocks)
{
    if (node.value("class", "") == "ColorIQView")
        blocks.push_back({ rectOf(node["frame"]), rectOf(node["windowFrame"]) });
    for (const json& subview : node["subviews"])
        collectBlocks(subview, blocks);
}

std::vector<Block> blocksOf(const json& tree)
{
    std::vector<Block> blocks;
    collectBlocks(tree, blocks);
    return blocks;
}

void collectTexts(const json& node, std::vector<std::string>& texts)
{
    if (node.contains("text"))
        texts.push_back(node["text"].get<std::string>());
    for (const json& subview : node["subviews"])
        collectTexts(subview, texts);
}

// Row and slot of a resting block's frame, or nothing.
std::optional<std::pair<int, int>> slotOf(const CGRect& frame)
{
    for (int row = 0; row < ColorIQViewController::rowCount; ++row) {
        for (int slot = 0; slot < ColorIQViewController::slotCount; ++slot) {
            if (ColorIQViewController::slotFrame(row, slot) == frame)
                return std::make_pair(row, slot);
        }
    }
    return std::nullopt;
}

// The colour index each slot shows on the screenshot: where the block's colour lies on the line
// from its row's top block (index 0) to its bottom block (index 9).
ColorIQViewController::ColorIDs colourIndicesShown(const std::vector<Block>& blocks, const CGImage& screen)
{
    std::array<std::array<std::array<double, 3>, 10>, 4> shown {};
    for (const Block& block : blocks) {
        auto slot = slotOf(block.frame);
        EXPECT_TRUE(slot);
        if (!slot)
            continue;
        CGPixel pixel = screen.pixelAt(static_cast<size_t>(CGRectGetMidX(block.windowFrame) * screen.scale()),
            static_cast<size_t>(CGRectGetMidY(block.windowFrame) * screen.scale()));
        shown[slot->first][slot->second] = { double(pixel.red), double(pixel.green), double(pixel.blue) };
    }
    ColorIQViewController::ColorIDs indices {};
    for (int row = 0; row < 4; ++row) {
        const auto& first = shown[row][0];
        const auto& last = shown[row][9];
        double length = 0;
        for (int c = 0; c < 3; ++c)
            length += (last[c] - first[c]) * (last[c] - first[c]);
        for (int slot = 1; slot <= 8; ++slot) {
            double along = 0;
            for (int c = 0; c < 3; ++c)
                along += (shown[row][slot][c] - first[c]) * (last[c] - first[c]);
            indices[row][slot] = static_cast<std::int32_t>(std::lround(9 * along / length));
        }
    }
    return indices;
}

TEST(ColorIQScript, TheBoardADragByOneSlotAndTheScoreOfWhatItShows)
{
    TemporaryFolder folder;
    const std::string screenshot = folder.file("board.png");
    // Row 0, slot 3 is at x 270 to 313, y 150 to 193 of the board; its root view starts 10 points
    // above the application frame, 10 below the screen's top. The drag ends just past the centre of
    // slot 4 (y 217.5).
    const std::string script = "tap \"Color IQ\"\nwait 0.6\ntree\n"
                               "down 291.5 181.5\nmove 291.5 205\nmove 291.5 229\ntree\nup 291.5 229\nwait 0.3\ntree\n"
                               "screenshot " + screenshot + "\ntap \"Result\"\nwait 0.6\ntree\nstack\n";
    ApplicationScriptRun run = runApplicationScript(script, folder.path());
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    const std::vector<json>& trees = run.trees;
    ASSERT_EQ(trees.size(), 4u) << run.process.output;
    ASSERT_EQ(run.stacks.size(), 1u) << run.process.output;
    const json& stack = run.stacks.back();

    // Forty blocks at their slots' frames, the root view where the drag's points assume it.
    const std::vector<Block> opened = blocksOf(trees[0]);
    ASSERT_EQ(opened.size(), 40u);
    std::set<std::pair<int, int>> slots;
    for (const Block& block : opened) {
        auto slot = slotOf(block.frame);
        ASSERT_TRUE(slot) << block.frame.origin.x << " " << block.frame.origin.y;
        slots.insert(*slot);
        EXPECT_EQ(block.windowFrame.origin.y - block.frame.origin.y, 10);
    }
    EXPECT_EQ(slots.size(), 40u);

    // During the drag the neighbour from slot 4 has moved up 46 points into slot 3. The dragged
    // block went to the front; the others keep their order.
    auto index = std::find_if(opened.begin(), opened.end(), [](const Block& block) { return block.frame == ColorIQViewController::slotFrame(0, 4); });
    ASSERT_NE(index, opened.end());
    auto dragged = std::find_if(opened.begin(), opened.end(), [](const Block& block) { return block.frame == ColorIQViewController::slotFrame(0, 3); });
    ASSERT_NE(dragged, opened.end());
    size_t neighbour = static_cast<size_t>(index - opened.begin());
    if (dragged < index)
        --neighbour;
    const std::vector<Block> during = blocksOf(trees[1]);
    ASSERT_EQ(during.size(), 40u);
    EXPECT_EQ(during[neighbour].frame.origin.y, ColorIQViewController::slotFrame(0, 4).origin.y - 46);
    EXPECT_EQ(during[neighbour].frame.origin.x, 270);
    EXPECT_GT(during.back().frame.size.width, 60); // lifted at 1.4 times its size

    // After the drop every block rests in a slot again, the dragged one in slot 4.
    const std::vector<Block> dropped = blocksOf(trees[2]);
    ASSERT_EQ(dropped.size(), 40u);
    EXPECT_EQ(dropped.back().frame, ColorIQViewController::slotFrame(0, 4));
    EXPECT_NE(run.process.errors.find("began 5"), std::string::npos);

    std::ifstream file(screenshot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    RefPtr<CGImage> screen = CGImageCreateWithPNGData(bytes.data(), bytes.size());
    ASSERT_TRUE(screen);
    ColorIQViewController::ColorIDs shown = colourIndicesShown(dropped, *screen);
    for (const auto& row : shown) {
        std::vector<int> movable(row.begin() + 1, row.begin() + 9);
        std::sort(movable.begin(), movable.end());
        EXPECT_EQ(movable, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    }

    EXPECT_EQ(stack, json({ "RootViewController", "ColorIQViewController", "ColorIQResultViewController" }));
    std::vector<std::string> texts;
    collectTexts(trees[3], texts);
    const std::string expected = "Your Score: " + std::to_string(ColorIQViewController::scoreOfArrangement(shown));
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
}

}

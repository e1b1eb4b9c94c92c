// The colour ordering board as it is built: its colours, its slots and its shuffle, and the
// touches it ignores.
#include "ColorIQFixture.h"

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImageView.h"

#include <cstdlib>

namespace {

using ColorIQBoard = ColorIQFixture;

TEST_F(ColorIQBoard, RowsRunInEvenStepsBetweenTheirEndColours)
{
    ColorIQViewController& board = openBoard();
    const struct {
        int row;
        int index;
        float red, green, blue;
    } telling[] = {
        { 0, 0, 0.659f, 0.459f, 0.451f },
        { 0, 1, 0.6472f, 0.4690f, 0.4340f },
        { 1, 5, 0.4419f, 0.5707f, 0.4263f },
        { 3, 8, 0.6456f, 0.4663f, 0.4879f },
        { 3, 9, 0.663f, 0.459f, 0.469f },
    };
    for (const auto& colour : telling) {
        SCOPED_TRACE(testing::Message() << "row " << colour.row << ", index " << colour.index);
        UIColor& made = board.colorAt(colour.row, colour.index);
        EXPECT_NEAR(made.red(), colour.red, 5e-5);
        EXPECT_NEAR(made.green(), colour.green, 5e-5);
        EXPECT_NEAR(made.blue(), colour.blue, 5e-5);
        EXPECT_EQ(made.alpha(), 1);
    }
    // Each row ends exactly where the next begins; the last comes back near the first, not onto it.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(board.colorAt(row, 9).isEqual(board.colorAt(row + 1, 0))) << "row " << row;
    EXPECT_FALSE(board.colorAt(3, 9).isEqual(board.colorAt(0, 0)));
}

TEST_F(ColorIQBoard, SlotsAre43PointSquaresInFourColumns)
{
    const float lefts[] = { 270, 220, 170, 120 };
    const float tops[] = { 10, 58, 104, 150, 196, 242, 288, 334, 380, 428 };
    for (int row = 0; row < 4; ++row) {
        for (int slot = 0; slot < 10; ++slot)
            EXPECT_EQ(ColorIQViewController::slotFrame(row, slot), CGRectMake(lefts[row], tops[slot], 43, 43)) << row << ", " << slot;
    }
}

TEST_F(ColorIQBoard, ANewBoardHasItsFixedEndsAndEachRowShuffledOnItsOwn)
{
    for (unsigned seed : { 1u, 2u, 12345u }) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ColorIQViewController& board = openBoard(seed);
        expectResting();
        // The blocks lie above the layout's views and show their own colours.
        const auto& subviews = board.view()->subviews();
        ASSERT_GE(subviews.size(), 40u);
        for (size_t index = 0; index < subviews.size(); ++index)
            EXPECT_EQ(dynamic_cast<ColorIQView*>(subviews[index].ptr()) != nullptr, index >= subviews.size() - 40) << index;
        for (int row = 0; row < 4; ++row) {
            for (int slot = 0; slot < 10; ++slot) {
                ColorIQView& shown = block(row, slot);
                int colourIndex = slot == 0 || slot == 9 ? slot : shown.colorID();
                ASSERT_TRUE(shown.backgroundColor());
                EXPECT_TRUE(shown.backgroundColor()->isEqual(board.colorAt(row, colourIndex))) << row << ", " << slot;
            }
        }
        m_stack->popViewControllerAnimated(false);
    }
}

#if defined(__GLIBC__)
TEST_F(ColorIQBoard, TheFirstBoardAfterLaunchIsTheSameEveryTime)
{
    // The C library's series before any seeding (seed 1) begins 1804289383, 846930886,
    // 1681692777, 1714636915, 1957747793, 424238335, 719885386, 1649760492: taken modulo 8, 7,
    // ..., 1 from the pool 0..7, they put colours 8 5 4 1 2 6 7 3 into the first row.
    ColorIQViewController& board = openBoard(1);
    std::vector<int> firstRow;
    for (int slot = 1; slot <= 8; ++slot)
        firstRow.push_back(board.blockAt(0, slot)->colorID());
    EXPECT_EQ(firstRow, (std::vector<int> { 8, 5, 4, 1, 2, 6, 7, 3 }));
}
#endif

TEST_F(ColorIQBoard, TheSameSeriesGivesTheSameBoardFromThirtyTwoDraws)
{
    std::srand(77);
    for (int draw = 0; draw < 32; ++draw)
        std::rand();
    const int drawAfterBoard = std::rand();

    ColorIQViewController& first = openBoard(77);
    EXPECT_EQ(std::rand(), drawAfterBoard);
    ColorIDs arrangement = first.arrangement();
    WeakPtr<ColorIQViewController> firstBoard { &first };
    m_stack->popViewControllerAnimated(false);
    // The first board is gone, so the second is a new one whatever address it gets.
    ASSERT_FALSE(firstBoard);

    ColorIQViewController& second = openBoard(77);
    EXPECT_EQ(second.arrangement(), arrangement);
}

TEST_F(ColorIQBoard, TouchesOnTheBackgroundAndTheFixedBlocksChangeNothing)
{
    ColorIQViewController& board = openBoard();
    const std::vector<ColorIQView*> before = blocksBySlot();
    const struct {
        const char* name;
        CGPoint inRootView;
    } places[] = {
        { "first row's top block", { 291, 30 } },
        { "last row's bottom block", { 141, 450 } },
        { "gap between two rows", { 216, 240 } },
        { "gap between two slots", { 290, 102 } },
        { "gap above a row's bottom block", { 190, 426 } },
        { "tool bar", { 50, 300 } },
        { "right of the board", { 316, 240 } },
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        CGPoint start = inWindow(place.inRootView);
        m_touches.down(start);
        m_touches.move(CGPointMake(start.x, start.y + 60));
        m_touches.move(CGPointMake(start.x, start.y - 60));
        m_touches.up(CGPointMake(start.x, start.y - 60));
        m_touches.advance(0.3);
        expectResting();
        EXPECT_EQ(blocksBySlot(), before);
        EXPECT_TRUE(m_log.empty());
    }
    // What the layout put under the gaps is the background picture, which takes the touch.
    UIView* hit = m_window->hitTest(inWindow({ 216, 240 }), nullptr);
    EXPECT_TRUE(hit && dynamic_cast<UIImageView*>(hit)) << (hit ? hit->className() : "nothing");
    UIView& boardArea = board.view()->subviews().front();
    EXPECT_EQ(boardArea.subviews().front().ptr(), hit);
}

}

// Scoring the colour ordering board, the result screen, and the ways back from both.
#include "ColorIQFixture.h"

#include "Classes/ColorIQResultViewController.h"
#include "Platform/UIKit/UILabel.h"

namespace {

using Row = std::array<std::int32_t, 10>;

ColorIQViewController::ColorIDs boardOf(const Row& row)
{
    return { row, row, row, row };
}

TEST(ColorIQScore, CountsHowFarNeighbouringSlotsOneToSevenAreFromOneStep)
{
    const struct {
        const char* name;
        Row row;
        int score;
    } rows[] = {
        { "ascending", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 0 }, 0 },
        { "descending", { 0, 8, 7, 6, 5, 4, 3, 2, 1, 0 }, 0 },
        { "slots 7 and 8 swapped", { 0, 1, 2, 3, 4, 5, 6, 8, 7, 0 }, 1 },
        { "slots 3 and 4 swapped", { 0, 1, 2, 4, 3, 5, 6, 7, 8, 0 }, 2 },
        { "shifted round by one", { 0, 2, 3, 4, 5, 6, 7, 8, 1, 0 }, 0 },
        { "the worst", { 0, 3, 6, 1, 7, 2, 8, 4, 5, 0 }, 23 },
    };
    for (const auto& test : rows) {
        SCOPED_TRACE(test.name);
        ColorIQViewController::ColorIDs one = boardOf({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 0 });
        one[2] = test.row;
        EXPECT_EQ(ColorIQViewController::scoreOfArrangement(one), test.score);
        EXPECT_EQ(ColorIQViewController::scoreOfArrangement(boardOf(test.row)), 4 * test.score);
    }
}

class ColorIQResult : public ColorIQFixture {
protected:
    ColorIQResultViewController* pressResult()
    {
        UIView* button = viewNamed("Result");
        EXPECT_TRUE(button);
        if (button)
            m_touches.tap(*button);
        m_touches.advance(switchSeconds);
        return dynamic_cast<ColorIQResultViewController*>(&m_stack->topViewController());
    }
    std::string shownScore(ColorIQResultViewController& result) const
    {
        return result.resultLabel() ? result.resultLabel()->text() : "no result label";
    }
};

TEST_F(ColorIQResult, ShowsTheScoreOfTheArrangementAboveTheBoard)
{
    ColorIQViewController& board = openBoard(5);
    // Move a block first, so that the score is read from the slots as they are now.
    m_touches.drag(centerOfSlot(0, 2), CGPointMake(centerOfSlot(0, 3).x, centerOfSlot(0, 3).y + 1));
    m_touches.advance(0.3);
    const ColorIDs arrangement = board.arrangement();
    const int expected = ColorIQViewController::scoreOfArrangement(arrangement);

    ColorIQResultViewController* result = pressResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "ColorIQViewController", "ColorIQResultViewController" }));
    EXPECT_EQ(result->nibName(), "ColorIQResultViewController");
    EXPECT_EQ(result->score(), expected);
    EXPECT_EQ(shownScore(*result), "Your Score: " + std::to_string(expected));
    // The label was written when the view loaded, and stays.
    result->setScore(expected + 1);
    EXPECT_EQ(shownScore(*result), "Your Score: " + std::to_string(expected));
}

TEST_F(ColorIQResult, BothButtonsReturnToTheSameBoardAsItWasLeft)
{
    ColorIQViewController& board = openBoard(9);
    const ColorIDs arrangement = board.arrangement();
    const std::vector<ColorIQView*> blocks = blocksBySlot();
    const struct {
        const char* button;
        double seconds;
    } ways[] = {
        { "Test Again", switchSeconds },
        { "Home", 1.1 },
    };
    std::string firstScore;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.button);
        ColorIQResultViewController* result = pressResult();
        ASSERT_TRUE(result);
        if (firstScore.empty())
            firstScore = shownScore(*result);
        EXPECT_EQ(shownScore(*result), firstScore);
        WeakPtr<ColorIQResultViewController> gone { result };

        UIView* button = viewNamed(way.button);
        ASSERT_TRUE(button);
        m_touches.tap(*button);
        m_touches.advance(way.seconds);
        EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "ColorIQViewController" }));
        EXPECT_EQ(&m_stack->topViewController(), &board);
        EXPECT_EQ(board.arrangement(), arrangement);
        EXPECT_EQ(blocksBySlot(), blocks);
        expectResting();
        EXPECT_FALSE(gone.get());
    }
}

TEST_F(ColorIQResult, BackLeavesTheTestAndFreesTheBoard)
{
    WeakPtr<ColorIQViewController> board { &openBoard() };
    m_touches.down(centerOfSlot(2, 4));
    m_touches.up(centerOfSlot(2, 4));
    UIView* back = viewNamed("Back");
    ASSERT_TRUE(back);
    m_touches.tap(*back);
    m_touches.advance(switchSeconds);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController" }));
    EXPECT_FALSE(board.get());
    m_board = nullptr;
}

}

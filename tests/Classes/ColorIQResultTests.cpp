// Scoring the colour ordering board, the result screen, and the ways back from both.
#include "ColorIQFixture.h"

#include "Classes/ColorIQErrorPlotView.h"
#include "Classes/ColorIQResultViewController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UILabel.h"

#include <cstring>

namespace {

using Row = std::array<std::int32_t, 10>;

ColorIQViewController::ColorIDs boardOf(const Row& row)
{
    return { row, row, row, row };
}

// The score sums, over the slot pairs 1-2 up to 6-7, how far the difference of the two colours is
// from 1. In the worst row 3, 6, 1, 7, 2, 8, 4 the differences 3, 5, 6, 5, 6, 4 leave 2 + 4 + 5 +
// 4 + 5 + 3 = 23. Slot 8 is not compared: the shifted row ends in 8, 1, which would add 6, and
// still scores 0.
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
        // Three rows in order add nothing, so the first total below is the score of the tested row
        // alone.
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

std::string textOf(const UILabel* label)
{
    return label ? label->text() : "no label";
}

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

    // Below it, the error pattern of the same arrangement.
    std::optional analysis = vision::arrangement::analyseArrangement(ColorIQViewController::boardOrder(arrangement));
    ASSERT_TRUE(analysis);
    EXPECT_EQ(result->analysis(), analysis);
    EXPECT_EQ(textOf(result->errorScoreLabel()), "Error score: " + std::to_string(analysis->errorScore));
    EXPECT_EQ(textOf(result->confusionAxisLabel()), std::string("Confusion axis: ") + confusionAxisName(analysis->confusionAxis));
    EXPECT_EQ(textOf(result->momentLabel()), NSString::stringWithFormat("Confusion index %.2f, selectivity index %.2f",
                                                 analysis->moment.confusionIndex, analysis->moment.selectivityIndex));
    ASSERT_TRUE(result->errorPlotView());
    EXPECT_EQ(result->errorPlotView()->analysis(), analysis);
}

// A board whose rows run backwards between their fixed ends scores 0 by the board's own count; the
// error pattern below it says otherwise.
TEST_F(ColorIQResult, AReversedBoardLooksPerfectOnlyInItsOwnScore)
{
    using namespace vision::arrangement;
    BoardOrder reversed;
    // Neighbouring colours still differ by 1, hence a board score of 0. The error score sees the
    // fixed ends too: colours 8 and 1, now beside the wrong ends, have error 7 each, which makes
    // 14 per row and 56 for four rows.
    reversed.fill({ 8, 7, 6, 5, 4, 3, 2, 1 });
    const struct {
        const char* name;
        BoardOrder order;
        const char* errorScore;
    } boards[] = {
        { "in order", trueBoardOrder(), "Error score: 0" },
        { "reversed", reversed, "Error score: 56" },
    };
    std::vector<double> confusionIndices;
    for (const auto& board : boards) {
        SCOPED_TRACE(board.name);
        Ref result = KWViewUtil::initWithNibNameUsingClassName<ColorIQResultViewController>();
        std::optional analysis = analyseArrangement(board.order);
        ASSERT_TRUE(analysis);
        // Score and analysis are set before view(), because loading the view is what writes the
        // labels; a later setScore() would leave the text as it was.
        result->setScore(analysis->boardScore);
        result->setAnalysis(*analysis);
        result->view();
        EXPECT_EQ(shownScore(*result), "Your Score: 0");
        EXPECT_EQ(textOf(result->errorScoreLabel()), board.errorScore);
        confusionIndices.push_back(analysis->moment.confusionIndex);
    }
    EXPECT_EQ(confusionIndices[0], 1);
    EXPECT_GT(confusionIndices[1], 2);
}

// The plot view drawn on its own, at twice its size in pixels.
class PlotPicture {
public:
    explicit PlotPicture(ColorIQErrorPlotView& plot)
        : m_context(CGContext::createForDisplay(plot.bounds().size, 2))
    {
        // A white ground first, so that parts the plot leaves undrawn read as white, which
        // isReddish() rejects.
        m_context->setFillColor(CGColor { 1, 1, 1, 1 });
        m_context->fillRect(plot.bounds());
        plot.layer().renderInContext(*m_context);
    }
    // Takes a point of the plot, which must lie inside its bounds, and doubles it to pixels of
    // four bytes each: (105, 52.5) is pixel row 105 and column 210, so 840 bytes into that row.
    CGColor at(CGPoint point) const
    {
        std::uint32_t word;
        std::memcpy(&word,
            m_context->data() + static_cast<size_t>(point.y * 2) * m_context->bytesPerRow() + static_cast<size_t>(point.x * 2) * 4, 4);
        // Red, green and blue lie in the low 24 bits of the word; the top byte is dropped, as the
        // white ground makes the picture opaque.
        return { ((word >> 16) & 0xff) / 255.0f, ((word >> 8) & 0xff) / 255.0f, (word & 0xff) / 255.0f, 1 };
    }

private:
    RefPtr<CGContext> m_context;
};

// The margin of 0.1 over both other channels rejects white and greys, whose channels are equal,
// along with faint tints.
bool isReddish(const CGColor& color)
{
    return color.red > color.green + 0.1f && color.red > color.blue + 0.1f;
}

TEST(ColorIQErrorPlot, ABlocksErrorBulgesAtItsHueAndAnAxisCrossesTheCircle)
{
    using namespace vision::arrangement;
    Ref plot = makeRef<ColorIQErrorPlotView>(CGRectMake(0, 0, 210, 210));
    // Row 0 reversed: the blocks of colours 1 and 8 end beside the far fixed ends, error 7 each.
    BoardOrder crossed = trueBoardOrder();
    crossed[0] = { 8, 7, 6, 5, 4, 3, 2, 1 };
    // Two swaps on opposite sides of the circle: errors with one axis.
    BoardOrder twoSided = trueBoardOrder();
    twoSided[0] = { 1, 2, 3, 5, 4, 6, 7, 8 };
    twoSided[2] = { 1, 2, 3, 4, 5, 7, 6, 8 };

    // Half of the error 7 that colour 1 has in the crossed board, so the point falls within its
    // bulge.
    CGPoint insideBulge = plot->pointForError(boardColourHue(0, 1), 3.5);
    // This is the end opposite to the reported angle, so it turns red if the line runs right
    // across the circle; 12.5 is far beyond the errors of two swaps, so no bulge reaches it.
    CGPoint onAxisPastTheErrors = plot->pointForError(polarErrorAxis(blockErrors(twoSided)).angle + 180, 12.5);

    // The board in order serves as the control: neither point may be red without errors.
    plot->setAnalysis(*analyseArrangement(trueBoardOrder()));
    PlotPicture inOrder(plot);
    EXPECT_FALSE(isReddish(inOrder.at(insideBulge)));
    EXPECT_FALSE(isReddish(inOrder.at(onAxisPastTheErrors)));

    plot->setAnalysis(*analyseArrangement(crossed));
    PlotPicture withBulge(plot);
    EXPECT_TRUE(isReddish(withBulge.at(insideBulge)));

    std::optional axis = analyseArrangement(twoSided);
    ASSERT_NE(axis->confusionAxis, ConfusionAxis::None);
    plot->setAnalysis(*axis);
    PlotPicture withAxis(plot);
    EXPECT_TRUE(isReddish(withAxis.at(onAxisPastTheErrors)));
    EXPECT_FALSE(isReddish(withAxis.at(insideBulge)));

    // The normal range is shaded inside the circle of no error, whatever the errors.
    CGPoint onCircle = plot->pointForError(axis->polarAxis.angle + 90, 0);
    CGPoint insideNormal = CGPointMake((onCircle.x + 105) / 2, (onCircle.y + 105) / 2);
    for (const PlotPicture* picture : { &inOrder, &withBulge, &withAxis }) {
        CGColor shade = picture->at(insideNormal);
        EXPECT_GT(shade.green, shade.red + 0.05f);
        EXPECT_GT(shade.green, shade.blue + 0.05f);
    }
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
    // Both ways run on the one board, so the second pass also shows that the first return left the
    // score alone. Home, too, goes back to the board and not to the home menu, after a longer
    // wait.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.button);
        ColorIQResultViewController* result = pressResult();
        ASSERT_TRUE(result);
        if (firstScore.empty())
            firstScore = shownScore(*result);
        EXPECT_EQ(shownScore(*result), firstScore);
        // Becomes null when the controller is destroyed, which shows that nothing holds the result
        // screen once it is popped.
        WeakPtr<ColorIQResultViewController> gone { result };

        UIView* button = viewNamed(way.button);
        ASSERT_TRUE(button);
        m_touches.tap(*button);
        m_touches.advance(way.seconds);
        EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "ColorIQViewController" }));
        EXPECT_EQ(&m_stack->topViewController(), &board);
        EXPECT_EQ(board.arrangement(), arrangement);
        // Compares addresses: equal colours alone would also pass with rebuilt blocks.
        EXPECT_EQ(blocksBySlot(), blocks);
        expectResting();
        EXPECT_FALSE(gone.get());
    }
}

TEST_F(ColorIQResult, BackLeavesTheTestAndFreesTheBoard)
{
    WeakPtr<ColorIQViewController> board { &openBoard() };
    // A finished pick-up comes first, so that a reference left over from a drag would show up as a
    // board that is not freed.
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

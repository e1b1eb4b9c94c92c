// Scoring one arrangement of the colour ordering board: the two scores, the moment of its errors,
// the axis of its polar error plot and the confusion axis named from them.
#include "VisionScience/arrangement/ArrangementAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vision::arrangement {
namespace {

BoardOrder withRow(int row, const RowOrder& colours)
{
    BoardOrder order = trueBoardOrder();
    order[static_cast<std::size_t>(row)] = colours;
    return order;
}

constexpr RowOrder reversed { 8, 7, 6, 5, 4, 3, 2, 1 };

// The direction of a row's run of colours in the a*b* plane, in (-90, 90].
double directionOfRow(int row)
{
    content::colour::Lab first = boardColourLab(row, 0);
    content::colour::Lab last = boardColourLab(row, lastColourIndex);
    double angle = std::atan2(last.b - first.b, last.a - first.a) * 180 / std::numbers::pi;
    return angle > 90 ? angle - 180 : angle <= -90 ? angle + 180 : angle;
}

TEST(ArrangementScores, BoardAndErrorScoresOfTellingRows)
{
    const struct {
        const char* name;
        RowOrder row;
        int boardScore;
        int errorScore;
    } rows[] = {
        { "in order", { 1, 2, 3, 4, 5, 6, 7, 8 }, 0, 0 },
        // The board's own score misses what the fixed ends show.
        { "middle reversed", reversed, 0, 14 },
        { "colour 1 moved to slot 8", { 2, 3, 4, 5, 6, 7, 8, 1 }, 0, 20 },
        { "slots 7 and 8 swapped", { 1, 2, 3, 4, 5, 6, 8, 7 }, 1, 3 },
        { "slots 3 and 4 swapped", { 1, 2, 4, 3, 5, 6, 7, 8 }, 2, 4 },
        { "the board score's worst", { 3, 6, 1, 7, 2, 8, 4, 5 }, 23, 51 },
    };
    for (const auto& test : rows) {
        SCOPED_TRACE(test.name);
        for (int row = 0; row < rowCount; ++row) {
            BoardOrder order = withRow(row, test.row);
            EXPECT_EQ(boardScore(order), test.boardScore);
            EXPECT_EQ(totalErrorScore(blockErrors(order)), test.errorScore);
        }
        BoardOrder everyRow { test.row, test.row, test.row, test.row };
        EXPECT_EQ(totalErrorScore(blockErrors(everyRow)), 4 * test.errorScore);
    }
}

TEST(ArrangementScores, EachBlocksErrorBelongsToItsColour)
{
    BlockErrors errors = blockErrors(withRow(2, { 2, 3, 4, 5, 6, 7, 8, 1 }));
    // Colour 2 follows the fixed start one step late, colour 8 meets colour 1, which sits between
    // 8 and the fixed end 9; every other block keeps its neighbours.
    EXPECT_EQ(errors[2], (std::array<std::int32_t, movableCount> { 13, 1, 0, 0, 0, 0, 0, 6 }));
    for (int row : { 0, 1, 3 })
        EXPECT_EQ(errors[static_cast<std::size_t>(row)], (std::array<std::int32_t, movableCount> {}));
}

TEST(ArrangementMoment, TheTrueOrderIsTheUnitAndACrossedRowStretchesItsOwnDirection)
{
    MomentOfErrors perfect = momentOfErrors(trueBoardOrder());
    EXPECT_DOUBLE_EQ(perfect.confusionIndex, 1);
    EXPECT_GT(perfect.selectivityIndex, 1);
    EXPECT_NEAR(perfect.totalError, std::hypot(perfect.majorRadius, perfect.minorRadius), 1e-12);

    for (int row = 0; row < rowCount; ++row) {
        SCOPED_TRACE(row);
        MomentOfErrors crossed = momentOfErrors(withRow(row, reversed));
        EXPECT_GT(crossed.confusionIndex, 1.5);
        EXPECT_GT(crossed.selectivityIndex, perfect.selectivityIndex);
        double offAxis = std::fabs(crossed.angle - directionOfRow(row));
        EXPECT_LT(std::fmin(offAxis, 180 - offAxis), 10);
    }
}

TEST(ArrangementPolarAxis, ErrorsGatherOnTheAxisOfTheirHues)
{
    EXPECT_EQ(polarErrorAxis(blockErrors(trueBoardOrder())), PolarErrorAxis {});

    // Colours 4 and 5 of row 1 swapped: the errors sit at the hues of colours 3 to 6, whose
    // neighbours changed, and so does the axis.
    PolarErrorAxis swapped = polarErrorAxis(blockErrors(withRow(1, { 1, 2, 3, 5, 4, 6, 7, 8 })));
    double between = (boardColourHue(1, 4) + boardColourHue(1, 5)) / 2;
    EXPECT_NEAR(swapped.angle, std::fmod(between, 180), 2);
    EXPECT_GT(swapped.polarisation, 0.9);

    // Swaps on opposite sides of the circle (hues near 75 and 255 degrees) keep to one axis; the
    // same swap in every row, a quarter of the circle apart, has none.
    BoardOrder opposite = withRow(0, { 1, 2, 3, 5, 4, 6, 7, 8 });
    opposite[2] = { 1, 2, 3, 4, 5, 7, 6, 8 };
    PolarErrorAxis twoSided = polarErrorAxis(blockErrors(opposite));
    EXPECT_GT(twoSided.polarisation, 0.8);
    EXPECT_NEAR(twoSided.angle, 74, 5);
    BoardOrder everyRow;
    everyRow.fill({ 1, 2, 3, 5, 4, 6, 7, 8 });
    EXPECT_LT(polarErrorAxis(blockErrors(everyRow)).polarisation, 0.3);
}

TEST(ArrangementConfusionAxis, NamesTheTypeWhoseRangeHoldsTheAxis)
{
    AxisBoundaries boundaries;
    boundaries.normalErrorScore = 4;
    boundaries.minimumPolarisation = 0.5;
    boundaries.tritanToDeutan = 50;
    boundaries.deutanToProtan = 100;
    boundaries.protanToTritan = 170;
    const struct {
        std::int32_t errorScore;
        PolarErrorAxis axis;
        ConfusionAxis named;
    } cases[] = {
        { 4, { 75, 1 }, ConfusionAxis::None },
        { 5, { 75, 0.4 }, ConfusionAxis::None },
        { 5, { 75, 0.5 }, ConfusionAxis::Deutan },
        { 5, { 50, 1 }, ConfusionAxis::Deutan },
        { 5, { 100, 1 }, ConfusionAxis::Protan },
        { 5, { 169.9, 1 }, ConfusionAxis::Protan },
        // Tritan's range runs on past 180 to 50.
        { 5, { 175, 1 }, ConfusionAxis::Tritan },
        { 5, { 10, 1 }, ConfusionAxis::Tritan },
        { 5, { 49.9, 1 }, ConfusionAxis::Tritan },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.errorScore << " at " << test.axis.angle << ", " << test.axis.polarisation);
        EXPECT_EQ(confusionAxisOf(test.errorScore, test.axis, boundaries), test.named);
    }
    EXPECT_STREQ(confusionAxisName(ConfusionAxis::None), "none");
    EXPECT_STREQ(confusionAxisName(ConfusionAxis::Tritan), "tritan");
}

TEST(ArrangementAnalysis, TakesOnlyBoardsThatHoldEachColourOnceARow)
{
    std::optional<ArrangementAnalysis> perfect = analyseArrangement(trueBoardOrder());
    ASSERT_TRUE(perfect);
    EXPECT_EQ(perfect->errorScore, 0);
    EXPECT_EQ(perfect->confusionAxis, ConfusionAxis::None);

    std::optional<ArrangementAnalysis> crossed = analyseArrangement(withRow(3, reversed));
    ASSERT_TRUE(crossed);
    EXPECT_EQ(crossed->boardScore, 0);
    EXPECT_EQ(crossed->errorScore, 14);
    EXPECT_EQ(crossed, analyseArrangement(withRow(3, reversed)));

    const RowOrder bad[] = {
        { 1, 1, 3, 4, 5, 6, 7, 8 },
        { 0, 2, 3, 4, 5, 6, 7, 8 },
        { 1, 2, 3, 4, 5, 6, 7, 9 },
    };
    for (const RowOrder& row : bad)
        EXPECT_FALSE(analyseArrangement(withRow(1, row)));
}

TEST(ArrangementBoardColours, TheRowsGoOnceRoundTheHueCircle)
{
    double turned = 0;
    double previous = boardColourHue(0, 0);
    for (int row = 0; row < rowCount; ++row) {
        for (int colourIndex = 1; colourIndex <= lastColourIndex; ++colourIndex) {
            double hue = boardColourHue(row, colourIndex);
            double step = std::fmod(hue - previous + 360, 360);
            EXPECT_GT(step, 0) << row << ", " << colourIndex;
            EXPECT_LT(step, 20) << row << ", " << colourIndex;
            turned += step;
            previous = hue;
        }
    }
    EXPECT_NEAR(turned, 360, 10);
}

}
}

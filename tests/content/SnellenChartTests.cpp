#include "content/SnellenChart.h"

#include "DecodedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The eye chart's line buttons: tops of lines 1 to 8, each button 20 points high.
constexpr int buttonTops[8] = { 118, 162, 194, 217, 238, 259, 280, 302 };
constexpr int denominators[11] = { 200, 100, 70, 50, 40, 30, 25, 20, 15, 13, 10 };

struct Band {
    int firstRow;
    int lastRow;
    double top; // in pixels, to a fraction of a pixel
    double bottom;
};

class ChartTest : public ::testing::Test {
protected:
    ChartTest()
        : m_chart(content::drawSnellenChart())
    {
    }

    double scale() const { return m_chart.scale(); }

    // The darkest pixel of a row between two x positions in points.
    double rowInk(int y, double fromX, double toX) const
    {
        double darkest = 0;
        for (int x = int(fromX * scale()); x < int(toX * scale()); ++x)
            darkest = std::max(darkest, m_chart.darkness(x, y));
        return darkest;
    }

    // The letter lines, found as runs of inked rows left of the buttons and right of the
    // line numbers. A partly inked edge row counts for the share of it that is inked.
    std::vector<Band> letterBands() const
    {
        std::vector<Band> bands;
        for (int y = 0; y < m_chart.height(); ++y) {
            double ink = rowInk(y, 30, 200);
            if (ink == 0)
                continue;
            if (bands.empty() || bands.back().lastRow != y - 1)
                bands.push_back({ y, y, y + 1 - ink, y + 1.0 });
            bands.back().lastRow = y;
            bands.back().bottom = y + ink;
        }
        return bands;
    }

    int letterCount(const Band& band) const
    {
        int runs = 0;
        bool inRun = false;
        for (int x = int(30 * scale()); x < int(200 * scale()); ++x) {
            bool inked = false;
            for (int y = band.firstRow; y <= band.lastRow && !inked; ++y)
                inked = m_chart.darkness(x, y) > 0.1;
            runs += inked && !inRun;
            inRun = inked;
        }
        return runs;
    }

    DecodedPicture m_chart;
};

}

TEST_F(ChartTest, IsThreeHundredTwentyPointsWideAtTwoPixelsPerPoint)
{
    ASSERT_TRUE(m_chart.isValid());
    EXPECT_EQ(scale(), 2.0);
    EXPECT_EQ(m_chart.width(), 640);
    EXPECT_EQ(m_chart.height() / scale(), content::snellenChartHeight);
}

TEST_F(ChartTest, LinesLieLevelWithTheirButtonsAtTheirAcuitySize)
{
    std::vector<Band> bands = letterBands();
    ASSERT_EQ(bands.size(), 11u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        double height = (bands[i].bottom - bands[i].top) / scale();
        double centre = (bands[i].bottom + bands[i].top) / 2 / scale();
        double expectedHeight = denominators[i] / 4.0;
        EXPECT_NEAR(height, expectedHeight, 0.02 * expectedHeight) << "line " << i + 1;
        if (i < 8)
            EXPECT_NEAR(centre, buttonTops[i] + 10, 0.5) << "line " << i + 1;
        else
            EXPECT_GT(centre, (bands[i - 1].bottom / scale()) + expectedHeight) << "line " << i + 1;
    }
    EXPECT_LT(bands.back().bottom / scale(), content::snellenChartHeight - 20) << "no margin below the last line";
}

TEST_F(ChartTest, LinesHoldMoreLettersDownTheChartInBlackOnWhite)
{
    const int expected[11] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10 };
    std::vector<Band> bands = letterBands();
    ASSERT_EQ(bands.size(), 11u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(letterCount(bands[i]), expected[i]) << "line " << i + 1;
        if (i < 8) {
            double darkest = 0;
            for (int y = bands[i].firstRow; y <= bands[i].lastRow; ++y)
                darkest = std::max(darkest, rowInk(y, 30, 200));
            EXPECT_EQ(darkest, 1.0) << "line " << i + 1 << " is not drawn in black";
        }
    }
    for (const content::SnellenChartLine& line : content::snellenChartLines) {
        std::string letters(line.letters);
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end()) << line.letters << " repeats a letter";
    }
}

TEST_F(ChartTest, LeavesTheButtonColumnBlankAndNumbersTheLinesInGrey)
{
    for (int y = 0; y < m_chart.height(); ++y)
        ASSERT_EQ(rowInk(y, 205, 275), 0) << "ink in the button column at y " << y / scale();
    for (const Band& band : letterBands()) {
        double numberInk = 0;
        for (int y = band.firstRow - 4; y <= band.lastRow + 4; ++y)
            numberInk = std::max(numberInk, rowInk(y, 0, 28));
        EXPECT_GT(numberInk, 0.2);
        EXPECT_LT(numberInk, 0.6) << "line numbers should be grey, not black";
    }
}

#include "content/SnellenChart.h"

#include "DecodedPicture.h"
#include "VisionScience/colour/SrgbTransfer.h"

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

// The chart as drawn for each scale a screen may have.
class ChartTest : public ::testing::TestWithParam<int> {
protected:
    ChartTest()
        : m_chart(content::drawSnellenChart(GetParam()))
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

std::string scaleName(const ::testing::TestParamInfo<int>& scale)
{
    return "scale" + std::to_string(scale.param);
}

INSTANTIATE_TEST_SUITE_P(Scales, ChartTest, ::testing::ValuesIn(content::snellenChartScales), scaleName);

TEST_P(ChartTest, IsThreeHundredTwentyPointsWideAtItsScale)
{
    ASSERT_TRUE(m_chart.isValid());
    EXPECT_EQ(scale(), GetParam());
    EXPECT_EQ(m_chart.width(), 320 * GetParam());
    EXPECT_EQ(m_chart.height() / scale(), content::snellenChartHeight);
}

TEST_P(ChartTest, LinesLieLevelWithTheirButtonsAtTheirAcuitySizeInWholePixels)
{
    std::vector<Band> bands = letterBands();
    ASSERT_EQ(bands.size(), 11u);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        double nominal = denominators[i] / 4.0 * scale();
        double height = bands[i].bottom - bands[i].top;
        double centre = (bands[i].bottom + bands[i].top) / 2 / scale();
        int rows = bands[i].lastRow - bands[i].firstRow + 1;
        bool wholeWithinTolerance = std::fabs(std::round(nominal) - nominal) <= 0.05 * nominal
            || std::fabs(std::floor(nominal) - nominal) <= 0.05 * nominal;
        if (nominal < 5) {
            // Lines 9 to 11 at one pixel per point: too small to offer, and drawn only for the look.
        } else if (wholeWithinTolerance) {
            // A whole number of rows, the first and last as black as the rest: no edge falls inside a pixel.
            EXPECT_NEAR(rows, nominal, 0.05 * nominal);
            EXPECT_TRUE(rows == std::floor(nominal) || rows == std::ceil(nominal)) << rows << " rows for " << nominal;
            EXPECT_EQ(height, rows);
            EXPECT_EQ(rowInk(bands[i].firstRow, 30, 200), 1.0);
            EXPECT_EQ(rowInk(bands[i].lastRow, 30, 200), 1.0);
        } else {
            // The nominal size, with its outer edge anti-aliased.
            EXPECT_NEAR(height, nominal, 0.35);
        }
        // At one pixel per point a letter of an odd number of pixels cannot centre on a whole point.
        if (i < 8)
            EXPECT_NEAR(centre, buttonTops[i] + 10, std::max(0.25, 0.5 / scale()) + 1e-9);
        else
            EXPECT_GT(centre, (bands[i - 1].bottom / scale()) + nominal / scale());
    }
    EXPECT_LT(bands.back().bottom / scale(), content::snellenChartHeight - 20) << "no margin below the last line";
}

TEST_P(ChartTest, TheTwentyTwentyLineIsFiveStrokesOfScalePixels)
{
    Band line = letterBands().at(7);
    EXPECT_EQ(line.lastRow - line.firstRow + 1, 5 * GetParam());
    EXPECT_EQ(line.top, line.firstRow);
    EXPECT_EQ(line.bottom, line.lastRow + 1);
}

// Every inked pixel of a line, of a stroke or of its anti-aliased edge, touches a core pixel at
// most 15 % of white's luminance, or lies in a run of ink across or down the letter that holds
// one: a stroke that fell across two pixels and left both grey would read lighter than the
// chart's contrast allows, while the grey edge of a stroke joins the black of the stroke.
TEST_P(ChartTest, EveryStrokeHasABlackCore)
{
    constexpr double inked = 0.45;
    constexpr double blackest = 0.15;
    auto isBlack = [](double darkness) { return content::colour::decodeSrgb(1 - darkness) <= blackest; };
    std::vector<Band> bands = letterBands();
    ASSERT_EQ(bands.size(), 11u);
    const int left = int(30 * scale()), right = int(200 * scale());
    for (std::size_t line = 0; line < bands.size(); ++line) {
        if (denominators[line] / 4.0 * scale() < 5)
            continue;
        const int top = bands[line].firstRow, rows = bands[line].lastRow - top + 1, columns = right - left;
        auto ink = [&](int x, int y) { return m_chart.darkness(left + x, top + y); };
        // Whether the run of ink through each pixel, across and down, reaches a black pixel: along
        // `length` pixels from (x, y) in steps of (dx, dy).
        std::vector<char> acrossBlack(std::size_t(rows * columns)), downBlack(acrossBlack.size());
        auto markRuns = [&](std::vector<char>& marks, int x, int y, int dx, int dy, int length) {
            for (int at = 0; at < length;) {
                int end = at;
                bool black = false;
                for (; end < length && ink(x + end * dx, y + end * dy) >= inked; ++end)
                    black = black || isBlack(ink(x + end * dx, y + end * dy));
                for (int i = at; i < end; ++i)
                    marks[std::size_t((y + i * dy) * columns + x + i * dx)] = black;
                at = end + 1;
            }
        };
        for (int y = 0; y < rows; ++y)
            markRuns(acrossBlack, 0, y, 1, 0, columns);
        for (int x = 0; x < columns; ++x)
            markRuns(downBlack, x, 0, 0, 1, rows);
        auto touchesBlack = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (x + dx >= 0 && x + dx < columns && y + dy >= 0 && y + dy < rows && isBlack(ink(x + dx, y + dy)))
                        return true;
                }
            }
            return false;
        };
        int grey = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                std::size_t at = std::size_t(y * columns + x);
                if (ink(x, y) >= inked && !acrossBlack[at] && !downBlack[at] && !touchesBlack(x, y) && grey++ < 5)
                    ADD_FAILURE() << "line " << line + 1 << ": grey ink without a black core at x " << left + x << ", y " << top + y;
            }
        }
        EXPECT_EQ(grey, 0) << "line " << line + 1;
    }
}

TEST_P(ChartTest, LinesHoldMoreLettersDownTheChartInBlackOnWhite)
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

TEST_P(ChartTest, LeavesTheButtonColumnBlankAndNumbersTheLinesInGrey)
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

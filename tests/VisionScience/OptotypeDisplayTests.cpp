#include "VisionScience/acuity/OptotypeDisplay.h"

#include <cmath>
#include <gtest/gtest.h>

using acuity::OptotypeDisplay;

namespace {

constexpr double fiveMinutesOfArc = 5.0 / 60 * 3.14159265358979323846 / 180;

}

// 5 x 2.54 x scale / ppi / tan(5') cm: the 20/20 letter, 5 points of scale / ppi inch each,
// subtends 5 minutes of arc there.
TEST(OptotypeDisplay, TheTrueDistanceFollowsTheDensityAndTheScale)
{
    struct Case {
        double scale, ppi;
        double centimetres;
        int wholeInches, wholeCentimetres;
    } cases[] = {
        { 1, 163, 53.57, 21, 54 }, // the design: a phone of 163 points to the inch
        { 2, 326, 53.57, 21, 54 },
        { 1, 96, 90.96, 36, 91 },
        { 2, 96, 181.91, 72, 182 },
        { 1, 110, 79.38, 31, 79 },
        { 3, 460, 56.95, 22, 57 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " px/pt at " + std::to_string(c.ppi) + " ppi");
        OptotypeDisplay display(c.scale, c.ppi);
        ASSERT_TRUE(display.trueDistanceCentimetres());
        EXPECT_NEAR(*display.trueDistanceCentimetres(), c.centimetres, 0.01);
        EXPECT_NEAR(*display.trueDistanceCentimetres(), *display.trueDistanceInches() * 2.54, 1e-9);
        // Where the letter's height over the distance is the tangent of 5 minutes of arc.
        double letterCentimetres = 5 * c.scale / c.ppi * 2.54;
        EXPECT_NEAR(letterCentimetres / *display.trueDistanceCentimetres(), std::tan(fiveMinutesOfArc), 1e-12);
        auto whole = display.roundedTrueDistance();
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->inches, c.wholeInches);
        EXPECT_EQ(whole->centimetres, c.wholeCentimetres);
    }
}

TEST(OptotypeDisplay, WithoutADensityThereIsNoDistance)
{
    for (std::optional<double> ppi : { std::optional<double>(), std::optional<double>(0.0), std::optional<double>(-96.0) }) {
        OptotypeDisplay display(2, ppi);
        EXPECT_FALSE(display.pixelsPerInch());
        EXPECT_FALSE(display.trueDistanceInches());
        EXPECT_FALSE(display.roundedTrueDistance());
    }
}

// The chart's letters in points, at the scales a screen may have: whole pixels within 5 % of the
// nominal size, else the nominal size; under 5 pixels nothing can be drawn.
TEST(OptotypeDisplay, LettersComeOutInWholePixelsWithinTheToleranceAndAreDrawableFromFivePixels)
{
    struct Case {
        double scale, points;
        double pixels;
        bool drawable;
    } cases[] = {
        { 1, 5, 5, true }, // 20/20 at one pixel per point: one pixel a stroke
        { 1, 17.5, 18, true }, // 2.9 % over
        { 1, 12.5, 12, true }, // 4 % under: of 12 and 13, the even one, which centres on a whole pixel
        { 1, 7.5, 7.5, true }, // 7 and 8 are 6.7 % off
        { 1, 6.25, 6, true },
        { 1, 3.75, 3.75, false }, // 20/15
        { 2, 6.25, 12, true }, // 4 % under
        { 3, 17.5, 52, true },
        { 3, 6.25, 19, true },
        { 0.75, 5, 3.75, false }, // a page that shrinks the screen
        { 0.75, 6.25, 4.6875, false },
        { 0.75, 7.5, 5.625, true },
        { 0.9, 5.5, 5, true }, // 4.95 pixels, lifted to 5 within the tolerance
        { 0.8, 5.9, 4.72, false }, // 5 would be 5.9 % over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " pt at " + std::to_string(c.scale) + " px/pt");
        OptotypeDisplay display(c.scale, std::nullopt);
        EXPECT_NEAR(display.drawnPixels(c.points), c.pixels, 1e-9);
        EXPECT_LE(std::fabs(display.drawnPixels(c.points) - c.points * c.scale), 0.05 * c.points * c.scale + 1e-9);
        EXPECT_EQ(display.canDraw(c.points), c.drawable);
    }
}

TEST(OptotypeDisplay, LineSizesFromSnellenDenominatorsAndLogMAR)
{
    EXPECT_DOUBLE_EQ(OptotypeDisplay::pointsForSnellenDenominator(20), 5);
    EXPECT_DOUBLE_EQ(OptotypeDisplay::pointsForSnellenDenominator(200), 50);
    EXPECT_DOUBLE_EQ(OptotypeDisplay::pointsForSnellenDenominator(70), 17.5);
    EXPECT_DOUBLE_EQ(OptotypeDisplay::pointsForLogMAR(0), 5);
    EXPECT_NEAR(OptotypeDisplay::pointsForLogMAR(1), 50, 1e-12);
    EXPECT_NEAR(OptotypeDisplay::pointsForLogMAR(-0.1), 5 / 1.2589254, 1e-6);
}

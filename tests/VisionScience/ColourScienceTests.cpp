/*
 * Checks the colour mathematics against published numbers and against properties that must hold
 * whatever the numbers are. Colours travel from sRGB codes to linear light, where the simulations
 * and confusion axes work, and on to CIELAB, where ciede2000 measures differences. The later tests
 * combine these steps: a colour is moved along a deficiency's axis, and the pair must differ for
 * normal vision yet coincide after that deficiency's simulation. Tolerances follow the source of
 * the expected value, loose for rounded tables and tight for identities such as round trips.
 */
#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/Cielab.h"
#include "VisionScience/colour/ConfusionLines.h"
#include "VisionScience/colour/DichromacySimulation.h"
#include "VisionScience/colour/SrgbTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace content::colour;

namespace {

constexpr Deficiency allDeficiencies[] = { Deficiency::Protan, Deficiency::Deutan, Deficiency::Tritan };

// The tolerance is absolute and applies to each channel separately.
void expectNear(const LinearRgb& actual, const LinearRgb& expected, double tolerance)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}

TEST(ColourScienceSrgb, EveryCodeSurvivesTheRoundTripAndTheCurveMatchesPublishedValues)
{
    // The byte range is small enough to test in full, so no code can drift when an image is
    // decoded and encoded again.
    for (int code = 0; code < 256; ++code) {
        auto byte = static_cast<unsigned char>(code);
        EXPECT_EQ(encodeSrgbByte(decodeSrgbByte(byte)), byte);
        EXPECT_NEAR(encodeSrgb(decodeSrgb(code / 255.0)), code / 255.0, 1e-12);
    }
    EXPECT_NEAR(decodeSrgb(0.5), 0.2140411, 1e-7);
    EXPECT_NEAR(encodeSrgb(0.18), 0.4613561, 1e-7);
    // Out-of-gamut light is clamped only when it becomes a code.
    EXPECT_EQ(encodeSrgbByte(1.7), 255);
    EXPECT_EQ(encodeSrgbByte(-0.2), 0);
    // The unclamped curve has to go on past 1, so that light outside the gamut can still be
    // recognised as such.
    EXPECT_GT(encodeSrgb(1.7), 1.0);
}

TEST(ColourScienceCielab, WhiteAndPrimariesMatchPublishedValues)
{
    Lab white = labFromLinearRgb({ 1, 1, 1 });
    // White is the reference of the scale: lightness 100 and no chroma. Any mismatch between the
    // RGB matrix and the white point would show up as a nonzero a or b.
    EXPECT_NEAR(white.l, 100, 1e-9);
    EXPECT_NEAR(white.a, 0, 1e-9);
    EXPECT_NEAR(white.b, 0, 1e-9);

    struct Case {
        LinearRgb rgb;
        Lab lab;
    };
    const Case cases[] = {
        { { 1, 0, 0 }, { 53.2408, 80.0925, 67.2032 } },
        { { 0, 1, 0 }, { 87.7347, -86.1827, 83.1793 } },
        { { 0, 0, 1 }, { 32.2970, 79.1875, -107.8602 } },
    };
    for (const Case& c : cases) {
        Lab lab = labFromLinearRgb(c.rgb);
        EXPECT_NEAR(lab.l, c.lab.l, 1e-3);
        EXPECT_NEAR(lab.a, c.lab.a, 1e-3);
        EXPECT_NEAR(lab.b, c.lab.b, 1e-3);
        // The way back starts from the computed Lab and not the table's, so it can be held to 1e-9
        // while the table's four decimals allow 1e-3.
        expectNear(linearRgbFromLab(lab), c.rgb, 1e-9);
    }
    // Dark colours take the linear segment of the curve.
    expectNear(linearRgbFromLab(labFromLinearRgb({ 0.002, 0.001, 0.003 })), { 0.002, 0.001, 0.003 }, 1e-12);
}

TEST(ColourScienceCiede2000, ReproducesSharmaWuDalalPairsInBothOrders)
{
    struct Pair {
        // The number in the published table, shown in the trace of a failure.
        int number;
        Lab first;
        Lab second;
        double expected;
    };
    const Pair pairs[] = {
        { 1, { 50, 2.6772, -79.7751 }, { 50, 0, -82.7485 }, 2.0425 },
        { 2, { 50, 3.1571, -77.2803 }, { 50, 0, -82.7485 }, 2.8615 },
        { 4, { 50, -1.3802, -84.2814 }, { 50, 0, -82.7485 }, 1.0000 },
        { 7, { 50, 0, 0 }, { 50, -1, 2 }, 2.3669 },
        { 9, { 50, 2.4900, -0.0010 }, { 50, -2.4900, 0.0009 }, 7.1792 },
        { 13, { 50, -0.0010, 2.4900 }, { 50, 0.0009, -2.4900 }, 4.8045 },
        { 15, { 50, -0.0010, 2.4900 }, { 50, 0.0011, -2.4900 }, 4.7461 },
        { 16, { 50, 2.5, 0 }, { 50, 0, -2.5 }, 4.3065 },
        { 17, { 50, 2.5, 0 }, { 73, 25, -18 }, 27.1492 },
        { 25, { 60.2574, -34.0099, 36.2677 }, { 60.4626, -34.1751, 39.4387 }, 1.2644 },
        { 31, { 90.8027, -2.0831, 1.4410 }, { 91.1528, -1.6435, 0.0447 }, 1.4441 },
        { 33, { 6.7747, -0.2908, -2.4247 }, { 5.8714, -0.0985, -2.2286 }, 0.6377 },
        { 34, { 2.0776, 0.0795, -1.1350 }, { 0.9033, -0.0636, -0.5514 }, 0.9082 },
    };
    // Pairs 13 and 15 differ by just 0.0002 in one a value, yet the results are 4.8045 and 4.7461:
    // their hues are almost opposite, and the mean hue flips to the other side. Such pairs catch a
    // wrong hue average that ordinary colours would let through.
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.number);
        EXPECT_NEAR(ciede2000(p.first, p.second), p.expected, 1e-4);
        // The difference is symmetric, so swapping the colours must not change it, even where the
        // hue difference changes sign.
        EXPECT_NEAR(ciede2000(p.second, p.first), p.expected, 1e-4);
    }
    // Two equal greys have no chroma and thus no defined hue; the result must still be a plain
    // zero.
    EXPECT_EQ(ciede2000(Lab { 40, 0, 0 }, Lab { 40, 0, 0 }), 0);
}

TEST(ColourScienceSimulation, MatricesKeepGreysAndLoseOnlyTheMissingConesAxis)
{
    for (Deficiency d : allDeficiencies) {
        SCOPED_TRACE(static_cast<int>(d));
        for (int i = 0; i < 3; ++i) {
            // A row that sums to 1 turns (v, v, v) into v, which is why greys keep their value
            // under the matrix.
            EXPECT_NEAR(machadoMatrix(d).rowSum(i), 1, 1e-4);
            // Tritan is simulated with two half-planes, each with its own matrix, so both have to
            // keep greys. The other two types use one matrix each.
            if (d == Deficiency::Tritan) {
                EXPECT_NEAR(brettelTritanWings().longWing.rowSum(i), 1, 1e-4);
                EXPECT_NEAR(brettelTritanWings().shortWing.rowSum(i), 1, 1e-4);
            } else {
                EXPECT_NEAR(vienotMatrix(d).rowSum(i), 1, 1e-4);
            }
        }
        expectNear(simulate(d, { 0.3, 0.3, 0.3 }), { 0.3, 0.3, 0.3 }, 1e-4);
        // The axis is lost entirely, from both sides of the tritan separation.
        LinearRgb axis = confusionAxis(d);
        // Since the axis maps to zero and the mapping is linear, adding any amount of it to a
        // colour leaves the simulated colour as it was. The confusion pairs further down depend on
        // this.
        expectNear(simulate(d, axis), { 0, 0, 0 }, 1e-4);
        expectNear(simulate(d, -1.0 * axis), { 0, 0, 0 }, 1e-4);
    }
    // Vienot's planes are projections: simulating twice changes nothing.
    for (Deficiency d : { Deficiency::Protan, Deficiency::Deutan }) {
        LinearRgb c { 0.7, 0.2, 0.4 };
        expectNear(simulate(d, simulate(d, c)), simulate(d, c), 1e-4);
    }
    // The axes are scaled so that the leading channel is 1: red for protan and deutan, blue for
    // tritan. A step t along an axis therefore changes that channel by t in linear light.
    expectNear(confusionAxis(Deficiency::Protan), { 1, -0.1266, -0.0045 }, 1e-3);
    expectNear(confusionAxis(Deficiency::Deutan), { 1, -0.4139, 0.0316 }, 1e-3);
    expectNear(confusionAxis(Deficiency::Tritan), { 0.1683, -0.1638, 1 }, 1e-3);
    // The tritan table's last row, which circulates wrongly copied.
    expectNear(machadoMatrix(Deficiency::Tritan).row(2), { 0.004733, 0.691367, 0.303900 }, 1e-9);
}

TEST(ColourScienceSimulation, MachadoSeveritiesRunFromNormalToTheDichromat)
{
    // The published half-way tables, and the ends of the scale.
    const Matrix3 protanHalf { { { 0.458064, 0.679578, -0.137642 }, { 0.092785, 0.846313, 0.060902 }, { -0.007494, -0.016807, 1.024301 } } };
    const Matrix3 deutanHalf { { { 0.547494, 0.607765, -0.155259 }, { 0.181692, 0.781742, 0.036566 }, { -0.010410, 0.027275, 0.983136 } } };
    for (int i = 0; i < 3; ++i) {
        expectNear(machadoMatrix(Deficiency::Protan, 0.5).row(i), protanHalf.row(i), 1e-9);
        expectNear(machadoMatrix(Deficiency::Deutan, 0.5).row(i), deutanHalf.row(i), 1e-9);
    }
    LinearRgb c { 0.7, 0.2, 0.4 };
    for (Deficiency d : allDeficiencies) {
        SCOPED_TRACE(static_cast<int>(d));
        // Severity 0 is normal vision, so the colour comes back unchanged.
        expectNear(simulateAnomalous(d, c, 0), c, 1e-6);
        expectNear(simulateAnomalous(d, c, 1), simulate(d, c, SimulationModel::Machado2009), 1e-12);
        // Severities above 1 are held at 1, the full dichromat.
        expectNear(simulateAnomalous(d, c, 7), simulate(d, c, SimulationModel::Machado2009), 1e-12);
        // Between two tables, the blend of the two.
        expectNear(simulateAnomalous(d, c, 0.55), 0.5 * (simulateAnomalous(d, c, 0.5) + simulateAnomalous(d, c, 0.6)), 1e-9);
        // A severity of 0.3 checks the grey rule on a table between the ends.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(machadoMatrix(d, 0.3).rowSum(i), 1, 1e-3);
    }
}

TEST(ColourScienceSimulation, BrettelWingsMeetOnTheSeparatingPlane)
{
    const BrettelWings& wings = brettelTritanWings();
    // The normal of the plane that divides the two wings; the sign of its dot product with a
    // colour tells the side.
    LinearRgb n = wings.separation;
    // Points of the plane: a grey, the axis, and mixtures of them.
    LinearRgb onPlane[] = { { 0.5, 0.5, 0.5 }, 0.4 * confusionAxis(Deficiency::Tritan) + LinearRgb { 0.3, 0.3, 0.3 },
        cross(n, { 1, 1, 1 }) };
    // The cross product is at right angles to n and so lies in the plane by construction.
    for (const LinearRgb& c : onPlane) {
        // Confirms first that the point is on the plane, since the two wings need to agree nowhere
        // else. Agreement there keeps the simulation free of a visible jump where a gradient
        // crosses from one wing to the other.
        ASSERT_NEAR(dot(n, c), 0, 1e-5);
        expectNear(wings.longWing * c, wings.shortWing * c, 2e-3);
    }
    // Off the plane each side takes its own wing.
    LinearRgb red { 0.8, 0.1, 0.1 };
    LinearRgb blue { 0.1, 0.1, 0.8 };
    // Red lies on the long-wave side and blue on the short-wave side, so between them both
    // branches of simulate are taken.
    expectNear(simulate(Deficiency::Tritan, red), wings.longWing * red, 1e-12);
    expectNear(simulate(Deficiency::Tritan, blue), wings.shortWing * blue, 1e-12);
}

TEST(ColourScienceConfusionLines, CopunctalPointsAreTheSmithPokornyPointsAndTheAxesAimAtThem)
{
    struct Case {
        Deficiency deficiency;
        Chromaticity published;
    };
    const Case cases[] = {
        { Deficiency::Protan, { 0.7465, 0.2535 } },
        { Deficiency::Deutan, { 1.4000, -0.4000 } },
        { Deficiency::Tritan, { 0.1748, 0.0000 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.deficiency));
        Chromaticity point = copunctalPoint(c.deficiency);
        EXPECT_NEAR(point.x, c.published.x, 1e-3);
        EXPECT_NEAR(point.y, c.published.y, 1e-3);
        // A colour moved along the axis stays on the line through the copunctal point.
        LinearRgb base { 0.3, 0.3, 0.1 };
        Chromaticity from = chromaticityFromXyz(xyzFromLinearRgb(base));
        Chromaticity to = chromaticityFromXyz(xyzFromLinearRgb(base + 0.2 * confusionAxis(c.deficiency)));
        // Adding light along a fixed axis moves the chromaticity along a straight line, so its
        // direction can be compared with the direction from the same start to the copunctal point.
        double lineAngle = std::atan2(to.y - from.y, to.x - from.x);
        double pointAngle = std::atan2(point.y - from.y, point.x - from.x);
        // The step may lead towards the point or away from it, and both are the same line. The
        // remainder by pi removes that half turn: a difference of 3.13 becomes about -0.01. The
        // limit of 0.03 is roughly 1.7 degrees.
        double off = std::remainder(lineAngle - pointAngle, std::numbers::pi);
        EXPECT_LT(std::fabs(off), 0.03);
    }
}

TEST(ColourScienceConfusionLines, PairsCollapseUnderTheirOwnSimulationOnly)
{
    struct Case {
        Srgb8 base;
        Deficiency deficiency;
        // The signed step along the axis in linear light. The two tritan cases go opposite ways
        // from one grey, one gaining blue and the other losing it.
        double t;
        Srgb8 figure;
        double normalDeltaE;
        double crossCheckDeltaE;
    };
    // Worked examples: the partner code, the difference normal vision sees, and the
    // same pair through Machado's model of the same deficiency.
    const Case cases[] = {
        { { 150, 150, 60 }, Deficiency::Protan, 0.25, { 196, 143, 59 }, 16.9, 0.34 },
        { { 150, 150, 60 }, Deficiency::Deutan, 0.25, { 196, 124, 65 }, 24.8, 0.06 },
        { { 140, 140, 140 }, Deficiency::Protan, 0.25, { 190, 132, 140 }, 19.5, 0.7 },
        { { 140, 140, 140 }, Deficiency::Deutan, 0.25, { 190, 111, 142 }, 23.1, 0.1 },
        { { 140, 140, 140 }, Deficiency::Tritan, 0.20, { 148, 132, 181 }, 19.0, 5.8 },
        { { 140, 140, 140 }, Deficiency::Tritan, -0.20, { 131, 148, 71 }, 22.3, 6.2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.deficiency) << " t " << c.t);
        LinearRgb base = linearFromSrgb8(c.base);
        // For grey 140 and protan 0.25, red decodes to about 0.262, the step makes it 0.512, and
        // that encodes to 190, as in the table.
        LinearRgb figure = base + c.t * confusionAxis(c.deficiency);
        Srgb8 code = srgb8FromLinear(figure);
        EXPECT_NEAR(code.r, c.figure.r, 1);
        EXPECT_NEAR(code.g, c.figure.g, 1);
        EXPECT_NEAR(code.b, c.figure.b, 1);
        EXPECT_NEAR(ciede2000(base, figure), c.normalDeltaE, 0.1);
        // Uses the unrounded figure. Rounding to 8-bit codes would move it slightly off the axis
        // and leave a small difference that is no fault of the simulation.
        EXPECT_LT(ciede2000(simulate(c.deficiency, base), simulate(c.deficiency, figure)), 1e-3);
        EXPECT_NEAR(ciede2000(simulate(c.deficiency, base, SimulationModel::Machado2009),
                        simulate(c.deficiency, figure, SimulationModel::Machado2009)),
            c.crossCheckDeltaE, 0.1);

        // The same problem from the other end: given the wanted difference, find the colour. It
        // must land near the figure made with the known step; red is allowed 0.01 because the
        // table gives the difference to one decimal.
        auto partner = confusionPartner(base, c.deficiency, c.normalDeltaE, c.t);
        ASSERT_TRUE(partner.has_value());
        EXPECT_NEAR(ciede2000(base, *partner), c.normalDeltaE, 1e-6);
        EXPECT_NEAR(partner->r, figure.r, 0.01);
    }
    // A protan-axis pair stays visible to a deutan: classification rests on this.
    LinearRgb grey = linearFromSrgb8({ 140, 140, 140 });
    LinearRgb protanFigure = grey + 0.25 * confusionAxis(Deficiency::Protan);
    // Simulated for a deutan, the protan pair still differs by 7.8, so who sees the pair and who
    // does not tells the two types apart.
    EXPECT_NEAR(ciede2000(simulate(Deficiency::Deutan, grey), simulate(Deficiency::Deutan, protanFigure)), 7.8, 0.1);
    // A pair around a middle colour: the target difference, split evenly, still one colour to the target.
    for (Deficiency d : allDeficiencies) {
        ConfusionPair pair = confusionPairAround(grey, d, 18);
        EXPECT_NEAR(ciede2000(pair.minus, pair.plus), 18, 1e-6);
        // Both halves are the same step t away from the grey in linear light, so the pair spans 2t
        // of the axis and the grey is its midpoint.
        expectNear(pair.plus - grey, grey - pair.minus, 1e-12);
        expectNear(pair.plus - grey, pair.t * confusionAxis(d), 1e-12);
        EXPECT_LT(ciede2000(simulate(d, pair.minus), simulate(d, pair.plus)), 1e-3);
    }
    // No partner exists beyond the gamut.
    EXPECT_FALSE(confusionPartner(linearFromSrgb8({ 250, 40, 40 }), Deficiency::Protan, 30, +1).has_value());
}

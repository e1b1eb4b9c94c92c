#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/Cielab.h"
#include "VisionScience/colour/DichromacySimulation.h"
#include "content/plates/Glyphs.h"
#include "content/plates/PlateCatalogue.h"

#include "PlateAnswers.h"
#include "VisionScience/plates/PlateReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace content;
using namespace content::plates;
using colour::Deficiency;
using colour::LinearRgb;

namespace {

using View = std::function<LinearRgb(const LinearRgb&)>;

const View normalView = [](const LinearRgb& c) { return c; };

View simulated(Deficiency d, colour::SimulationModel model)
{
    return [d, model](const LinearRgb& c) { return colour::simulate(d, c, model); };
}

View generating(Deficiency d)
{
    return simulated(d, colour::generatingModel(d));
}

View machado(Deficiency d)
{
    return simulated(d, colour::SimulationModel::Machado2009);
}

constexpr Deficiency allDeficiencies[] = { Deficiency::Protan, Deficiency::Deutan, Deficiency::Tritan };

double lightness(const LinearRgb& c)
{
    return colour::labFromLinearRgb(c).l;
}

std::vector<const PlateElement*> members(const Plate& plate, int region)
{
    std::vector<const PlateElement*> found;
    for (const PlateElement& e : plate.elements) {
        if (e.region == region)
            found.push_back(&e);
    }
    return found;
}

// The area-weighted mean of a region's colours as a viewer sees them, averaged in
// linear light. Square plates have too few cells for lightness to average out, so
// their cells are compared at the lightness of the plate's model colours.
LinearRgb meanColour(const Plate& plate, int region, const View& view)
{
    LinearRgb sum;
    double weight = 0;
    for (const PlateElement* e : members(plate, region)) {
        LinearRgb c = plate.shape == ElementShape::Dot ? e->colour : (1.0 / e->lightness) * e->colour;
        double area = e->size * e->size;
        sum = sum + area * view(c);
        weight += area;
    }
    return (1.0 / weight) * sum;
}

double meanDifference(const Plate& plate, int region, const View& view)
{
    return colour::ciede2000(meanColour(plate, region, view), meanColour(plate, 0, view));
}

double meanLightnessDifference(const Plate& plate, int region, const View& view)
{
    return lightness(meanColour(plate, region, view)) - lightness(meanColour(plate, 0, view));
}

// How well L* alone sorts figure dots from ground dots: 0.5 is not at all.
double lightnessAuc(const Plate& plate, int region, const View& view)
{
    std::vector<double> figure;
    std::vector<double> ground;
    for (const PlateElement& e : plate.elements) {
        if (e.region == region)
            figure.push_back(lightness(view(e.colour)));
        else if (e.region == 0)
            ground.push_back(lightness(view(e.colour)));
    }
    std::sort(ground.begin(), ground.end());
    double wins = 0;
    for (double f : figure) {
        auto below = std::lower_bound(ground.begin(), ground.end(), f) - ground.begin();
        auto notAbove = std::upper_bound(ground.begin(), ground.end(), f) - ground.begin();
        wins += static_cast<double>(below) + 0.5 * static_cast<double>(notAbove - below);
    }
    return wins / (static_cast<double>(figure.size()) * static_cast<double>(ground.size()));
}

// Two-sample Kolmogorov-Smirnov statistic of the dot radii of a region against the ground.
double radiusKs(const Plate& plate, int region, std::size_t& figureCount, std::size_t& groundCount)
{
    std::vector<double> figure;
    std::vector<double> ground;
    for (const PlateElement& e : plate.elements)
        (e.region == region ? figure : ground).push_back(e.size);
    std::sort(figure.begin(), figure.end());
    std::sort(ground.begin(), ground.end());
    figureCount = figure.size();
    groundCount = ground.size();
    double worst = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < figure.size() && j < ground.size()) {
        double x = std::min(figure[i], ground[j]);
        while (i < figure.size() && figure[i] <= x)
            ++i;
        while (j < ground.size() && ground[j] <= x)
            ++j;
        worst = std::max(worst, std::fabs(static_cast<double>(i) / figure.size() - static_cast<double>(j) / ground.size()));
    }
    return worst;
}

// Building the plates takes a while under the sanitizers; the tests share one set.
const std::vector<Plate>& catalogue()
{
    static const std::vector<Plate> plates = allPlates();
    return plates;
}

Deficiency otherRedGreen(Deficiency d)
{
    return d == Deficiency::Protan ? Deficiency::Deutan : Deficiency::Protan;
}

void expectSoundGeometry(const Plate& plate)
{
    const auto& dots = plate.elements;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const PlateElement& a = dots[i];
        if (plate.shape == ElementShape::Dot) {
            ASSERT_LE(std::hypot(a.centre.x - plate.centre.x, a.centre.y - plate.centre.y) + a.size, plate.plateRadius + 1e-9);
        } else {
            ASSERT_GE(a.centre.x - a.size, 0);
            ASSERT_LE(a.centre.x + a.size, plate.width);
            ASSERT_GE(a.centre.y - a.size, 0);
            ASSERT_LE(a.centre.y + a.size, plate.height);
        }
        for (std::size_t j = i + 1; j < dots.size(); ++j) {
            const PlateElement& b = dots[j];
            if (plate.shape == ElementShape::Dot) {
                ASSERT_GE(std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y), a.size + b.size + plate.gap - 1e-6) << i << " " << j;
            } else {
                double apart = std::max(std::fabs(a.centre.x - b.centre.x), std::fabs(a.centre.y - b.centre.y));
                ASSERT_GE(apart, a.size + b.size + plate.gap - 1e-6) << i << " " << j;
            }
        }
    }
    if (plate.shape == ElementShape::Dot) {
        double covered = 0;
        for (const PlateElement& e : dots)
            covered += e.size * e.size;
        double coverage = covered / (plate.plateRadius * plate.plateRadius);
        EXPECT_GE(coverage, 0.55);
        EXPECT_LE(coverage, 0.78);
        EXPECT_GE(dots.size(), 500u);
        EXPECT_LE(dots.size(), 1500u);
    }
}

void expectNoLightnessCue(const Plate& plate, int region, const PlateRegion& design)
{
    View target = generating(design.target);
    if (plate.shape == ElementShape::Square) {
        // Too few cells to average: to the target, the figure's cells must lie within
        // the ground's lightness range.
        std::vector<double> groundLightness;
        for (const PlateElement* e : members(plate, 0))
            groundLightness.push_back(lightness(target(e->colour)));
        auto [low, high] = std::minmax_element(groundLightness.begin(), groundLightness.end());
        for (const PlateElement* e : members(plate, region)) {
            EXPECT_GE(lightness(target(e->colour)), *low - 1e-6);
            EXPECT_LE(lightness(target(e->colour)), *high + 1e-6);
        }
        return;
    }
    // A classifying or graded figure is read by the other red-green type through the
    // lightness it keeps, and a transformed figure is moved as far from its ground as the
    // gamut allows, so normal vision sees some lightness too, beside the hue it reads by;
    // what must not show is lightness to the type the figure is lost to.
    bool transformed = std::any_of(plate.regions.begin(), plate.regions.end(), [](const PlateRegion& r) { return r.role == RegionRole::Remaining; });
    if (design.role == RegionRole::Vanishing && !transformed) {
        EXPECT_LE(std::fabs(meanLightnessDifference(plate, region, normalView)), 3.0);
        EXPECT_LE(lightnessAuc(plate, region, normalView), 0.70);
    }
    EXPECT_LE(std::fabs(meanLightnessDifference(plate, region, target)), 1.0);
    if (design.role != RegionRole::Remaining) {
        double auc = lightnessAuc(plate, region, target);
        EXPECT_GE(auc, 0.40);
        EXPECT_LE(auc, 0.60);
    }
}

void expectRegionWorks(const Plate& plate, int region)
{
    const PlateRegion& design = plate.regions[static_cast<std::size_t>(region)];
    SCOPED_TRACE("region " + design.name);
    ASSERT_FALSE(members(plate, region).empty());
    if (design.role == RegionRole::Everyone) {
        EXPECT_GE(meanDifference(plate, region, normalView), 15);
        for (Deficiency d : allDeficiencies) {
            EXPECT_GE(meanDifference(plate, region, generating(d)), 15);
            EXPECT_GE(meanDifference(plate, region, machado(d)), 10);
        }
        // Seen even without colour at all.
        View achromatic = [](const LinearRgb& c) {
            double y = colour::xyzFromLinearRgb(c).y;
            return LinearRgb { y, y, y };
        };
        EXPECT_GE(std::fabs(meanLightnessDifference(plate, region, achromatic)), 15);
        return;
    }

    EXPECT_GE(meanDifference(plate, region, normalView), design.role == RegionRole::Graded ? 5 : 10);
    View target = generating(design.target);
    switch (design.role) {
    case RegionRole::Vanishing:
    case RegionRole::Graded:
        EXPECT_LE(meanDifference(plate, region, target), 1.0);
        EXPECT_LE(meanDifference(plate, region, machado(design.target)), 2.3);
        break;
    case RegionRole::Classifying:
        EXPECT_LE(meanDifference(plate, region, target), 1.0);
        EXPECT_LE(meanDifference(plate, region, machado(design.target)), 2.3);
        EXPECT_GE(meanDifference(plate, region, generating(otherRedGreen(design.target))), 10);
        break;
    case RegionRole::Remaining:
        // Within 3 of the rest of the figure to normal vision, the kept part reaches
        // about 6 to the target at most (CIEDE2000 compresses the saturated figure's
        // differences for normal vision by little more than two), which a reader at
        // threshold 3 still reads.
        EXPECT_GE(meanDifference(plate, region, target), 6);
        break;
    case RegionRole::Ground:
    case RegionRole::Everyone:
        break;
    }
    expectNoLightnessCue(plate, region, design);

    if (plate.shape == ElementShape::Dot) {
        // The figure was assigned after packing: its dots are sized like the ground's.
        std::size_t n = 0;
        std::size_t m = 0;
        double ks = radiusKs(plate, region, n, m);
        EXPECT_LE(ks, 1.63 * std::sqrt(static_cast<double>(n + m) / static_cast<double>(n * m)));
    }
}

}

TEST(PlateCatalogue, EveryKindInOrderWithItsTexts)
{
    const std::vector<Plate>& plates = catalogue();
    EXPECT_GE(plates.size(), 24u);
    std::map<PlateKind, int> perKind;
    std::set<int> keys;
    int previousKind = 0;
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const Plate& plate = plates[i];
        EXPECT_EQ(plate.pk, static_cast<int>(i) + 1);
        EXPECT_TRUE(keys.insert(plate.pk).second);
        EXPECT_GE(static_cast<int>(plate.kind), previousKind) << "plates of one kind come together";
        previousKind = static_cast<int>(plate.kind);
        ++perKind[plate.kind];
        EXPECT_FALSE(plate.correctAnswer.empty());
        EXPECT_GT(plate.description.size(), 40u);
        EXPECT_LE(std::count(plate.description.begin(), plate.description.end(), '.'), 2) << "one or two sentences: " << plate.description;
        EXPECT_LE(plate.width, 300);
        EXPECT_LE(plate.height, 300);
    }
    for (PlateKind kind : { PlateKind::Grid, PlateKind::Boxes, PlateKind::Trace, PlateKind::Number, PlateKind::Graphic })
        EXPECT_GE(perKind[kind], 3) << static_cast<int>(kind);
    EXPECT_GE(perKind[PlateKind::Number], 8);
    // The number plates hold every design the screening needs.
    std::set<std::pair<RegionRole, Deficiency>> designs;
    for (const Plate& plate : plates) {
        if (plate.kind == PlateKind::Number) {
            for (const PlateRegion& region : plate.regions)
                designs.insert({ region.role, region.role == RegionRole::Everyone ? Deficiency::Protan : region.target });
        }
    }
    EXPECT_TRUE(designs.count({ RegionRole::Everyone, Deficiency::Protan }));
    EXPECT_TRUE(designs.count({ RegionRole::Vanishing, Deficiency::Protan }));
    EXPECT_TRUE(designs.count({ RegionRole::Vanishing, Deficiency::Deutan }));
    EXPECT_TRUE(designs.count({ RegionRole::Vanishing, Deficiency::Tritan }));
    EXPECT_TRUE(designs.count({ RegionRole::Remaining, Deficiency::Protan }));
    EXPECT_TRUE(designs.count({ RegionRole::Remaining, Deficiency::Deutan }));
    EXPECT_TRUE(designs.count({ RegionRole::Classifying, Deficiency::Protan }));
    EXPECT_TRUE(designs.count({ RegionRole::Classifying, Deficiency::Deutan }));
}

TEST(PlateDesign, EveryPlateWorksInEveryViewAsDesigned)
{
    for (const Plate& plate : catalogue()) {
        SCOPED_TRACE("plate " + std::to_string(plate.pk) + ": " + plate.correctAnswer);
        expectSoundGeometry(plate);
        ASSERT_GE(plate.regions.size(), 2u);
        EXPECT_EQ(plate.regions[0].role, RegionRole::Ground);

        // No clipping: every colour lies in the gamut before any simulation.
        double lowest = 100;
        double highest = 0;
        for (const PlateElement& e : plate.elements) {
            ASSERT_GE(colour::minChannel(e.colour), 0);
            ASSERT_LE(colour::maxChannel(e.colour), 1);
            lowest = std::min(lowest, lightness(e.colour));
            highest = std::max(highest, lightness(e.colour));
        }
        // Lightness is jittered over the whole plate.
        EXPECT_GE(highest - lowest, 14);

        for (int region = 1; region < static_cast<int>(plate.regions.size()); ++region)
            expectRegionWorks(plate, region);
    }
}

TEST(PlateGlyphs, TransformedDigitsArePartsOfTheEight)
{
    // A transformation plate hides the rest of an 8; what remains must be a digit.
    Skeleton eight = numberSkeleton("8", 100);
    for (const char* part : { "3", "6", "9" }) {
        SCOPED_TRACE(part);
        Skeleton digit = numberSkeleton(part, 100);
        for (const auto& stroke : digit.strokes()) {
            for (const PlatePoint& p : stroke)
                EXPECT_LT(eight.distanceTo(p), 0.2);
        }
    }
    // Digits of one number stand apart, and a space keeps its place.
    Skeleton left = numberSkeleton("4 ", 100);
    Skeleton right = numberSkeleton(" 2", 100);
    for (const auto& stroke : left.strokes()) {
        for (const PlatePoint& p : stroke)
            EXPECT_GT(right.distanceTo(p), 15);
    }
}

TEST(PlateDesign, TransformedFiguresReadAsOneToNormalVision)
{
    int transformations = 0;
    for (const Plate& plate : catalogue()) {
        auto part = std::find_if(plate.regions.begin(), plate.regions.end(), [](const PlateRegion& r) { return r.role == RegionRole::Remaining; });
        if (part == plate.regions.end())
            continue;
        ++transformations;
        SCOPED_TRACE("plate " + std::to_string(plate.pk) + ": " + plate.correctAnswer);
        int kept = static_cast<int>(part - plate.regions.begin());
        for (int lost = 1; lost < static_cast<int>(plate.regions.size()); ++lost) {
            if (lost == kept)
                continue;
            EXPECT_LE(colour::ciede2000(meanColour(plate, lost, normalView), meanColour(plate, kept, normalView)), 3.0);
            // The part that turns one figure into the other is large enough that a
            // normal reader does not lose it by chance.
            double lostDots = static_cast<double>(members(plate, lost).size());
            double figureDots = lostDots + static_cast<double>(members(plate, kept).size());
            EXPECT_GE(lostDots / figureDots, 1.0 / 3);
        }
    }
    EXPECT_GE(transformations, 2);
}

// Each plate's key says what each viewer reads: a region the viewer's model leaves at
// 1 CIEDE2000 or less is not read, one at 2.5 or more is, and none lies between.
TEST(PlateDesign, AnswerKeysSayWhatEachViewerReads)
{
    using vision::plates::PlateAnswerKey;
    struct Viewer {
        const char* name;
        View view;
        std::string PlateAnswerKey::*answer;
    };
    const Viewer viewers[] = {
        { "normal", normalView, &PlateAnswerKey::normal },
        { "protan", generating(Deficiency::Protan), &PlateAnswerKey::protan },
        { "deutan", generating(Deficiency::Deutan), &PlateAnswerKey::deutan },
        { "tritan", generating(Deficiency::Tritan), &PlateAnswerKey::tritan },
    };
    std::set<vision::plates::PlatePurpose> purposes;
    for (const Plate& plate : catalogue()) {
        SCOPED_TRACE("plate " + std::to_string(plate.pk) + ": " + plate.correctAnswer);
        EXPECT_EQ(plate.key.plate, plate.pk);
        purposes.insert(plate.key.purpose);
        for (const Viewer& viewer : viewers) {
            SCOPED_TRACE(viewer.name);
            std::vector<bool> seen(plate.regions.size());
            for (std::size_t region = 1; region < plate.regions.size(); ++region) {
                double difference = meanDifference(plate, static_cast<int>(region), viewer.view);
                EXPECT_TRUE(difference <= 1.0 || difference >= 2.5) << plate.regions[region].name << ": " << difference;
                seen[region] = difference >= 2.5;
            }
            std::string reported = answerFromSeenRegions(plate, seen);
            EXPECT_EQ(vision::plates::readingFrom(plate.key.pad, reported).answer, plate.key.*viewer.answer) << reported;
        }
        if (plate.key.purpose == vision::plates::PlatePurpose::Demonstration) {
            EXPECT_EQ(plate.key.protan + plate.key.deutan + plate.key.tritan, plate.key.normal + plate.key.normal + plate.key.normal);
        }
        if (plate.key.pad == vision::plates::AnswerPad::Boxes) {
            EXPECT_EQ(static_cast<int>(plate.elements.size()), plate.key.boxCount);
        }
    }
    EXPECT_EQ(purposes.size(), 4u);
}

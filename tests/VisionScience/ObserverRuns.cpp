/*
 * Turns ranges of seeds into analysed boards, from simulated people or from plain shuffles, and
 * reduces them to the limits and angle cuts of an AxisBoundaries. Each run has its own random
 * source, seeded with the range's first seed plus the run's number, so no run depends on how many
 * numbers an earlier one drew. The derivation has a fixed order: the default ObserverVision gives
 * the normal limits, shuffled boards give the least polarisation, and both then filter the
 * deficient runs whose angles place the cuts. Angles are axes, on which 0 and 180 are the same
 * direction, so they are compared modulo 180.
 */
#include "ObserverRuns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace vision::arrangement {

using content::colour::Deficiency;
using content::colour::SimulationModel;

// Every entry must name a deficiency, because deriveAxisBoundaries dereferences it to group the
// runs. Two entries per type give each type the same number of runs before filtering.
std::vector<ObserverVision> deficientVisions()
{
    return {
        { Deficiency::Protan, SimulationModel::Vienot1999 },
        { Deficiency::Protan, SimulationModel::Machado2009 },
        { Deficiency::Deutan, SimulationModel::Vienot1999 },
        { Deficiency::Deutan, SimulationModel::Machado2009 },
        { Deficiency::Tritan, SimulationModel::Brettel1997 },
        { Deficiency::Tritan, SimulationModel::Machado2009 },
    };
}

std::vector<ArrangementAnalysis> analysedRuns(const ObserverVision& vision, SeedRange seeds)
{
    std::vector<ArrangementAnalysis> runs;
    for (int run = 0; run < seeds.count; ++run) {
        ObserverRandom random(seeds.first + static_cast<std::uint64_t>(run));
        runs.push_back(*analyseArrangement(arrangeBoard(vision, observerNoiseDeltaE, random)));
    }
    return runs;
}

std::vector<ArrangementAnalysis> shuffledBoards(SeedRange seeds)
{
    std::vector<ArrangementAnalysis> boards;
    for (int run = 0; run < seeds.count; ++run) {
        ObserverRandom random(seeds.first + static_cast<std::uint64_t>(run));
        BoardOrder order = trueBoardOrder();
        // A Fisher-Yates shuffle within each row, so no block leaves its row. With last = 3 and a
        // draw of 0.6 the partner is index 2, from 0.6 * 4 = 2.4; a draw below 1 keeps the partner
        // at or below last.
        for (RowOrder& row : order) {
            for (std::size_t last = row.size() - 1; last > 0; --last)
                std::swap(row[last], row[static_cast<std::size_t>(random.uniform() * static_cast<double>(last + 1))]);
        }
        boards.push_back(*analyseArrangement(order));
    }
    return boards;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1, so the result is one of the values and not an interpolation:
    // 300 values at 0.95 give rank 285, index 284. A share of 0 is lifted to rank 1, the smallest
    // value; there must be at least one value.
    auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

namespace {

// Angles on the 180-degree axis circle, measured up from `from`.
double upFrom(double from, double angle)
{
    // Adding 360 keeps the operand of fmod positive for differences above -360, so the result lies
    // in 0 up to but not including 180. From 170 up to 10 is 200 mod 180 = 20.
    return std::fmod(angle - from + 360, 180);
}

double axisMean(const std::vector<double>& angles)
{
    // Angles are doubled before averaging (pi / 90 instead of pi / 180) so that axes on either
    // side of 0 average correctly, and the mean is halved again at the end. 170 and 20 become 340
    // and 40, whose mean direction 10 halves to 5; a plain average would give 95.
    double x = 0;
    double y = 0;
    for (double angle : angles) {
        x += std::cos(angle * std::numbers::pi / 90);
        y += std::sin(angle * std::numbers::pi / 90);
    }
    return upFrom(0, std::atan2(y, x) * 90 / std::numbers::pi);
}

// Between the means of two neighbouring types, lower going up first: the cut that misplaces the
// fewest of either; the middle of the best stretch when several cuts tie.
double cutBetween(const std::vector<double>& lower, double lowerMean, const std::vector<double>& upper, double upperMean)
{
    constexpr double step = 0.5;
    // Everything below is measured as an offset up from lowerMean, so a span across 180 needs no
    // special case: means of 170 and 5 give a span of 15.
    double span = upFrom(lowerMean, upperMean);
    int fewest = -1;
    double firstBest = 0;
    double lastBest = 0;
    for (double offset = 0; offset <= span; offset += step) {
        int misplaced = 0;
        for (double angle : lower) {
            // A lower angle just below its own mean wraps to an offset near 180; the test against
            // span keeps it from counting as misplaced.
            double up = upFrom(lowerMean, angle);
            misplaced += up >= offset && up < span ? 1 : 0;
        }
        for (double angle : upper) {
            double up = upFrom(lowerMean, angle);
            misplaced += up < offset ? 1 : 0;
        }
        // Only a strictly better count starts a new stretch. An equal count extends the stretch
        // only when it directly follows the last best offset, so a separate later stretch with the
        // same count is left out and the midpoint never falls on a worse cut between two
        // stretches.
        if (fewest < 0 || misplaced < fewest) {
            fewest = misplaced;
            firstBest = lastBest = offset;
        } else if (misplaced == fewest && offset - lastBest <= step) {
            lastBest = offset;
        }
    }
    return upFrom(0, lowerMean + (firstBest + lastBest) / 2);
}

}

AxisBoundaries deriveAxisBoundaries(SeedRange seeds)
{
    AxisBoundaries boundaries;
    std::vector<double> errorScores;
    std::vector<double> confusionIndices;
    std::vector<double> selectivityIndices;
    for (const ArrangementAnalysis& run : analysedRuns({}, seeds)) {
        errorScores.push_back(run.errorScore);
        confusionIndices.push_back(run.moment.confusionIndex);
        selectivityIndices.push_back(run.moment.selectivityIndex);
    }
    // These limits and minimumPolarisation must be set before the deficient runs are read, since
    // the filter there compares against them.
    boundaries.normalErrorScore = static_cast<std::int32_t>(percentile(errorScores, 0.95));
    boundaries.normalConfusionIndex = percentile(confusionIndices, 0.95);
    boundaries.normalSelectivityIndex = percentile(selectivityIndices, 0.95);

    std::vector<double> polarisations;
    for (const ArrangementAnalysis& board : shuffledBoards(seeds))
        polarisations.push_back(board.polarAxis.polarisation);
    boundaries.minimumPolarisation = percentile(polarisations, 0.95);

    std::map<Deficiency, std::vector<double>> angles;
    // Runs from both simulations of a type are pooled under that type. A run counts only if its
    // error score is above the normal limit and its axis is at least as polarised as the shuffled
    // boards' limit, so near-normal or axis-free boards do not pull the cuts.
    for (const ObserverVision& vision : deficientVisions()) {
        for (const ArrangementAnalysis& run : analysedRuns(vision, seeds)) {
            if (run.errorScore > boundaries.normalErrorScore && run.polarAxis.polarisation >= boundaries.minimumPolarisation)
                angles[*vision.deficiency].push_back(run.polarAxis.angle);
        }
    }
    const std::vector<double>& tritan = angles[Deficiency::Tritan];
    const std::vector<double>& deutan = angles[Deficiency::Deutan];
    const std::vector<double>& protan = angles[Deficiency::Protan];
    double tritanMean = axisMean(tritan);
    double deutanMean = axisMean(deutan);
    double protanMean = axisMean(protan);
    // The cuts assume this order going up round the axis circle; anything else fails to compare.
    if (upFrom(tritanMean, deutanMean) >= upFrom(tritanMean, protanMean)) {
        // Only the cuts become NaN; the normal limits and the least polarisation found above are
        // still returned.
        boundaries.tritanToDeutan = boundaries.deutanToProtan = boundaries.protanToTritan = NAN;
        return boundaries;
    }
    boundaries.tritanToDeutan = cutBetween(tritan, tritanMean, deutan, deutanMean);
    boundaries.deutanToProtan = cutBetween(deutan, deutanMean, protan, protanMean);
    // The last cut closes the circle, going up from protan to tritan past 180 where needed.
    boundaries.protanToTritan = cutBetween(protan, protanMean, tritan, tritanMean);
    return boundaries;
}

}

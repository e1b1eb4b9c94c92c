// The arrangement analysis against simulated people whose colour vision is known: the board's
// normal ranges and type boundaries come from one set of seeds, the agreement from another.
#include "ObserverRuns.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace vision::arrangement {
namespace {

TEST(ArrangementObservers, TheBoardsBoundariesAreTheOnesTheDerivationSeedsGive)
{
    AxisBoundaries derived = deriveAxisBoundaries(derivationSeeds);
    const AxisBoundaries& used = boardAxisBoundaries();
    std::printf("derived: error score <= %d, confusion index <= %.4f, selectivity index <= %.4f, polarisation >= %.4f, "
                "cuts %.2f / %.2f / %.2f degrees\n",
        derived.normalErrorScore, derived.normalConfusionIndex, derived.normalSelectivityIndex, derived.minimumPolarisation,
        derived.tritanToDeutan, derived.deutanToProtan, derived.protanToTritan);
    // The board keeps them to two decimals.
    constexpr double rounding = 0.005;
    EXPECT_EQ(used.normalErrorScore, derived.normalErrorScore);
    EXPECT_NEAR(used.normalConfusionIndex, derived.normalConfusionIndex, rounding);
    EXPECT_NEAR(used.normalSelectivityIndex, derived.normalSelectivityIndex, rounding);
    EXPECT_NEAR(used.minimumPolarisation, derived.minimumPolarisation, rounding);
    EXPECT_NEAR(used.tritanToDeutan, derived.tritanToDeutan, rounding);
    EXPECT_NEAR(used.deutanToProtan, derived.deutanToProtan, rounding);
    EXPECT_NEAR(used.protanToTritan, derived.protanToTritan, rounding);
}

ConfusionAxis truthOf(const ObserverVision& vision)
{
    if (!vision.deficiency)
        return ConfusionAxis::None;
    switch (*vision.deficiency) {
    case content::colour::Deficiency::Protan:
        return ConfusionAxis::Protan;
    case content::colour::Deficiency::Deutan:
        return ConfusionAxis::Deutan;
    case content::colour::Deficiency::Tritan:
        break;
    }
    return ConfusionAxis::Tritan;
}

struct Agreement {
    std::array<int, 4> named {};
    int withErrors { 0 };
    int runs { 0 };
    int count(ConfusionAxis axis) const { return named[static_cast<std::size_t>(axis)]; }
    double share(ConfusionAxis axis) const { return 100.0 * count(axis) / runs; }
};

Agreement agreementOf(const ObserverVision& vision)
{
    Agreement agreement;
    for (const ArrangementAnalysis& run : analysedRuns(vision, validationSeeds)) {
        ++agreement.named[static_cast<std::size_t>(run.confusionAxis)];
        agreement.withErrors += run.errorScore > 0 ? 1 : 0;
        ++agreement.runs;
    }
    return agreement;
}

TEST(ArrangementObservers, NormalPeopleGetNoAxisAndDeficientOnesTheirOwnWhenTheyErr)
{
    std::vector<ObserverVision> visions { ObserverVision {} };
    for (const ObserverVision& vision : deficientVisions())
        visions.push_back(vision);

    // "errors %": boards with any error, the most that any analysis could give an axis to.
    std::printf("%-18s %5s %8s %6s %8s %8s %8s %7s %12s\n", "observer", "runs", "errors %", "none %", "protan %", "deutan %", "tritan %",
        "right %", "right/named %");
    for (const ObserverVision& vision : visions) {
        SCOPED_TRACE(vision.name());
        Agreement agreement = agreementOf(vision);
        ConfusionAxis truth = truthOf(vision);
        int named = agreement.runs - agreement.count(ConfusionAxis::None);
        std::printf("%-18s %5d %8.1f %6.1f %8.1f %8.1f %8.1f %7.1f", vision.name().c_str(), agreement.runs,
            100.0 * agreement.withErrors / agreement.runs, agreement.share(ConfusionAxis::None), agreement.share(ConfusionAxis::Protan),
            agreement.share(ConfusionAxis::Deutan), agreement.share(ConfusionAxis::Tritan), agreement.share(truth));
        if (truth != ConfusionAxis::None && named)
            std::printf(" %12.1f", 100.0 * agreement.count(truth) / named);
        std::printf("\n");
        if (truth == ConfusionAxis::None) {
            EXPECT_GE(agreement.share(ConfusionAxis::None), 95);
            continue;
        }
        // A person who orders the whole board right shows no axis to find: the right axis is held
        // to the boards with errors, and must outnumber every wrong one.
        for (ConfusionAxis other : { ConfusionAxis::Protan, ConfusionAxis::Deutan, ConfusionAxis::Tritan }) {
            if (other != truth) {
                EXPECT_GT(agreement.count(truth), agreement.count(other)) << confusionAxisName(other);
            }
        }
    }
}

}
}

#pragma once

#include "SimulatedArranger.h"

#include "VisionScience/arrangement/ArrangementAnalysis.h"

#include <cstdint>
#include <vector>

// Seeded runs of simulated people on the board, and the board's normal ranges and type boundaries
// derived from them.
namespace vision::arrangement {

// Every block seen with noise of one CIEDE2000 unit, about one just-noticeable difference; normal
// and deficient people alike, set before any run.
inline constexpr double observerNoiseDeltaE = 1.0;

struct SeedRange {
    std::uint64_t first { 0 };
    int count { 0 };
};
// Boundaries come from the first set; agreement is measured on the second, never the same boards.
inline constexpr SeedRange derivationSeeds { 1, 300 };
inline constexpr SeedRange validationSeeds { 100001, 300 };

// The deficient people: every type through each simulation made for it.
std::vector<ObserverVision> deficientVisions();

std::vector<ArrangementAnalysis> analysedRuns(const ObserverVision&, SeedRange);
// Boards left as they were shuffled: errors without any axis.
std::vector<ArrangementAnalysis> shuffledBoards(SeedRange);

// Normal limits: the 95th percentiles of normal people (and of shuffled boards for the
// polarisation). Cuts: between each pair of neighbouring types round the axis circle, the angle
// that misplaces the fewest of their runs.
AxisBoundaries deriveAxisBoundaries(SeedRange);

// The value below which `share` of the values lie.
double percentile(std::vector<double>, double share);

}

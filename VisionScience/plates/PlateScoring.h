#pragma once

#include "VisionScience/plates/PlateAnswerKey.h"
#include "VisionScience/plates/PlateReading.h"

#include <vector>

// Scores a run through the colour-vision plates the way the plate books do: the
// demonstration plates check that the test was taken as meant, the count of screening
// plates read as normal vision reads them separates normal from deficient, which
// figures were missed gives the type, and how many graded figures were missed gives the
// severity.
namespace vision::plates {

enum class ColourVisionFinding { Normal, Protan, Deutan, Tritan, Undetermined };

enum class DeficiencySeverity { None, Mild, Moderate, Strong };

struct PlateScore {
    ColourVisionFinding finding { ColourVisionFinding::Undetermined };
    DeficiencySeverity severity { DeficiencySeverity::None };
    // The plates the finding rests on: for a deficiency those whose misses point to
    // it, for normal vision the screening plates read right, otherwise the plates at
    // fault (a missed demonstration plate, or the misses that point several ways).
    std::vector<int> decidingPlates;
    // Plates that tell red-green or blue-yellow vision apart from normal, answered and missed.
    int redGreenPlates { 0 };
    int redGreenMissed { 0 };
    int tritanPlates { 0 };
    int tritanMissed { 0 };
    // "Not sure" answers, which count as misses but point to no type.
    int notSure { 0 };
};

// Plates without a report are left out; a report for a plate without a key is ignored.
PlateScore scorePlates(const std::vector<PlateAnswerKey>&, const std::vector<PlateReport>&);

const char* findingName(ColourVisionFinding);
const char* severityName(DeficiencySeverity);

}

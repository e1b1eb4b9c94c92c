#pragma once

#include "VisionScience/arrangement/ConfusionAxis.h"
#include "VisionScience/arrangement/ErrorScores.h"
#include "VisionScience/arrangement/MomentOfErrors.h"
#include "VisionScience/arrangement/PolarErrorAxis.h"

#include <cstdint>
#include <optional>

namespace vision::arrangement {

// Everything the result of one arrangement shows, as a plain value: copied, compared and stored as
// it is, and always the same for the same order.
struct ArrangementAnalysis {
    BoardOrder order {};
    // The board's own score, "Your Score".
    std::int32_t boardScore { 0 };
    std::int32_t errorScore { 0 };
    BlockErrors blockErrors {};
    MomentOfErrors moment;
    PolarErrorAxis polarAxis;
    ConfusionAxis confusionAxis { ConfusionAxis::None };
    bool operator==(const ArrangementAnalysis&) const = default;
};

// Nothing unless every row holds each colour index 1 to 8 once.
std::optional<ArrangementAnalysis> analyseArrangement(const BoardOrder&);

}

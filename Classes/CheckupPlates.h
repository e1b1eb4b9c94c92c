#pragma once

#include "Classes/CheckupSession.h"
#include "VisionScience/plates/PlateAnswerKey.h"
#include "VisionScience/plates/PlateReading.h"

#include <vector>

// The colour-vision plates as the check-up asks them: each plate's answer key, written by the
// generator beside the plate in the content database, and the scoring of what the person
// answered by the plate scoring engine.
namespace CheckupPlates {

// In the gallery's order (PK); a plate without a key is not asked.
std::vector<vision::plates::PlateAnswerKey> load();

CheckupSession::ColourOutcome score(const std::vector<vision::plates::PlateAnswerKey>&, const std::vector<vision::plates::PlateReport>&);

}

#pragma once

#include "Classes/TestResult.h"
#include "Platform/Foundation/NSResult.h"
#include "VisionScience/arrangement/ArrangementAnalysis.h"

#include <string>

// The colour ordering test's result as My Results keeps it: the board's score, the error score
// and the confusion axis, with the arrangement itself so that it can be looked at again.
namespace ColorOrderingRecord {

TestResult resultOf(const vision::arrangement::ArrangementAnalysis&, const std::string& date);

// Saves it in the results store.
NSResult<void> save(const vision::arrangement::ArrangementAnalysis&);

}

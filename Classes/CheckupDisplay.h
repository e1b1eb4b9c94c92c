#pragma once

#include "VisionScience/acuity/OptotypeDisplay.h"

// How the main screen shows the check-up's letters, as it shows the eye chart's: whether they
// are true to size, at what distance, and which lines it can draw.
namespace CheckupDisplay {

// After any calibration saved in the documents folder.
acuity::OptotypeDisplay current();

// The smallest line, down to logMAR -0.3, whose letters the display draws at least one pixel
// per stroke.
double smallestLogMAR(const acuity::OptotypeDisplay&);

// The height in points a letter of `logMAR` is drawn at: whole device pixels where the size
// allows.
double drawnPoints(const acuity::OptotypeDisplay&, double logMAR);

}

#pragma once

#include <string>

namespace acuity {

// The Snellen fraction of the chart line nearest to a logMAR score, "20/40"; the lines run from
// 20/400 (logMAR 1.3) to 20/10 (logMAR -0.3), beyond which the end line is given.
std::string nearestSnellenFraction(double logMAR);

// The logMAR score as a person reads it: two decimals, "0.30", "-0.10".
std::string formattedLogMAR(double logMAR);

}

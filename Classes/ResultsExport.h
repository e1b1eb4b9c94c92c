#pragma once

#include "Classes/TestResult.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The results as comma-separated values, one line each after the header
// "date,test,eye,correction,result,detail", fields quoted where they hold a comma, a quote or a
// line break; the same text on the command line and in the browser's download.
namespace ResultsExport {

constexpr const char* header = "date,test,eye,correction,result,detail";

std::string csv(const std::vector<TestResult>&);

// `kestrova --results [--documents DIR]`: nothing unless the arguments ask for the export;
// otherwise the CSV goes to `output` and the exit status is returned.
std::optional<int> runCommand(int argc, const char* const* argv, std::ostream& output, std::ostream& errors);

}

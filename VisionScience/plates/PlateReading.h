#pragma once

#include "VisionScience/plates/PlateAnswerKey.h"

#include <string>
#include <vector>

namespace vision::plates {

// What a person reported on one plate, as the answer pad gave it: "29", "Nothing",
// "Not sure", "Circle Cross", "Path", "No path", "Box 3".
struct PlateReport {
    int plate { 0 };
    std::string answer;
};

// A report in the canonical form the answer keys use: digits as typed, shapes in the
// pad's order separated by one space ("Circle Triangle"), "Path", "Box 3", and "" for
// nothing seen ("Nothing", "No path"). "Not sure" is kept apart from nothing.
struct PlateReading {
    bool notSure { false };
    std::string answer;
};

PlateReading readingFrom(AnswerPad, const std::string& reported);

// The figures an answer names, each of which may be seen or missed on its own: the
// digits of a number, the shapes of a set, or the one path or box.
std::vector<std::string> figuresOf(AnswerPad, const std::string& canonical);

}

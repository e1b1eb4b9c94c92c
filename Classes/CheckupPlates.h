#pragma once

#include "Classes/CheckupSession.h"

#include <string>
#include <vector>

// The colour-vision plates as the check-up asks them: each plate of the gallery with the answer
// pad that fits it, and the scoring of what the person answered.
namespace CheckupPlates {

enum class Pad { Digits, Shapes, Path, Boxes };

struct Plate {
    int pk { 0 };
    Pad pad { Pad::Digits };
    // The boxes a Boxes pad offers.
    int boxCount { 0 };
};

struct Answer {
    int pk { 0 };
    // As the pad gave it: "29", "Nothing", "Not sure", "Circle Cross", "Path", "No path", "Box 3".
    std::string text;
};

// In the gallery's order.
std::vector<Plate> load();

CheckupSession::ColourOutcome score(const std::vector<Plate>&, const std::vector<Answer>&);

}

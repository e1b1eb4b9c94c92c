#pragma once

#include "VisionScience/plates/PlateAnswerKey.h"

#include <string>
#include <vector>

// The rows the drawing modules hand to the database writer.
namespace content {

using PngBytes = std::vector<unsigned char>;

struct IllusionRow {
    int pk { 0 };
    PngBytes image;
    PngBytes icon;
    int type { 0 }; // 1 Color, 2 Shape, 3 Other
    std::string title;
    std::string description;
};

struct ColorTestRow {
    int pk { 0 };
    PngBytes image;
    PngBytes icon;
    int type { 0 }; // 1 Grid, 2 Boxes, 3 Trace, 4 Number, 5 Graphic
    std::string correctAnswer;
    std::string description;
    // Written to a table of its own beside COLOR_TEST_IMAGES, for scoring a check-up.
    vision::plates::PlateAnswerKey key;
};

}

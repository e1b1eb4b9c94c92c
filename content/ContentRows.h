#pragma once

#include "content/PngBytes.h"
#include "VisionScience/plates/PlateAnswerKey.h"

#include <string>
#include <vector>

// The rows the drawing modules hand to the database writer.
namespace content {

struct IllusionRow {
    int pk { 0 };
    PngBytes image;
    PngBytes icon;
    int type { 0 }; // a kind of ContentSchema::visionIllusionKinds, from 1
    std::string title;
    std::string description;
};

struct ColorTestRow {
    int pk { 0 };
    PngBytes image;
    PngBytes icon;
    int type { 0 }; // a kind of ContentSchema::colorTestKinds, from 1
    std::string correctAnswer;
    std::string description;
    // Written to a table of its own beside COLOR_TEST_IMAGES, for scoring a check-up.
    vision::plates::PlateAnswerKey key;
};

// A row's two texts in one language, for that language's texts database.
struct RowTexts {
    int pk { 0 };
    std::string text; // the title of an illusion, the correct answer of a plate
    std::string description;
};

}

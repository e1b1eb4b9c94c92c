#pragma once

#include <optional>
#include <string>

// What each plate of the colour-vision set is for and what each kind of viewer reads on
// it. The generator writes one key beside every plate it draws, so that the scoring and
// the pictures cannot drift apart.
namespace vision::plates {

// The answer pad a plate is read with.
enum class AnswerPad {
    // "0"-"9" with "OK", "Nothing", "Not sure".
    Digits,
    // "Circle", "Cross", "Triangle", "Square" (any of them), "Nothing".
    Shapes,
    // "Path", "No path".
    Path,
    // "Box 1" to "Box N", "Nothing".
    Boxes,
};

enum class PlatePurpose {
    // Everyone reads it; a miss means the test was not taken as meant (light, distance, attention).
    Demonstration,
    // Normal vision reads it and the target type does not (vanishing, transformation plates).
    Screening,
    // Two figures, each kept by one red-green type only.
    Classification,
    // Figures of one saturation step in a series; how many a type misses gives its severity.
    Graded,
};

struct PlateAnswerKey {
    int plate { 0 };
    AnswerPad pad { AnswerPad::Digits };
    // The boxes a Boxes pad offers.
    int boxCount { 0 };
    PlatePurpose purpose { PlatePurpose::Screening };
    // Graded plates: 1 for the most saturated step, rising as the figures grow paler; 0 otherwise.
    int grade { 0 };
    // Answers in their canonical form (see PlateReading.h); "" is nothing seen.
    std::string normal;
    std::string protan;
    std::string deutan;
    std::string tritan;
};

// The words the content database stores these in.
const char* answerPadName(AnswerPad);
const char* platePurposeName(PlatePurpose);
std::optional<AnswerPad> answerPadNamed(const std::string&);
std::optional<PlatePurpose> platePurposeNamed(const std::string&);

}

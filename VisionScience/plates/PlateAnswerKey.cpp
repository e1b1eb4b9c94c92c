/*
 * Translates pads and purposes to their stored words and back. Both directions search the same
 * constant tables, so a word that is written can be read again, and a new enumerator needs just
 * one new row.
 */
#include "VisionScience/plates/PlateAnswerKey.h"

#include <array>
#include <utility>

namespace vision::plates {

namespace {

constexpr std::array<std::pair<AnswerPad, const char*>, 4> padNames { {
    { AnswerPad::Digits, "digits" },
    { AnswerPad::Shapes, "shapes" },
    { AnswerPad::Path, "path" },
    { AnswerPad::Boxes, "boxes" },
} };

constexpr std::array<std::pair<PlatePurpose, const char*>, 4> purposeNames { {
    { PlatePurpose::Demonstration, "demonstration" },
    { PlatePurpose::Screening, "screening" },
    { PlatePurpose::Classification, "classification" },
    { PlatePurpose::Graded, "graded" },
} };

// A value without a row gives an empty string, not a null pointer.
template<typename Names, typename Value>
const char* nameOf(const Names& names, Value value)
{
    for (const auto& [each, name] : names) {
        if (each == value)
            return name;
    }
    return "";
}

// Value comes first so that callers can name it while Names is deduced. The match is exact,
// including case, and an unlisted word gives nullopt.
template<typename Value, typename Names>
std::optional<Value> valueNamed(const Names& names, const std::string& name)
{
    for (const auto& [each, eachName] : names) {
        if (name == eachName)
            return each;
    }
    return std::nullopt;
}

}

const char* answerPadName(AnswerPad pad)
{
    return nameOf(padNames, pad);
}

const char* platePurposeName(PlatePurpose purpose)
{
    return nameOf(purposeNames, purpose);
}

std::optional<AnswerPad> answerPadNamed(const std::string& name)
{
    return valueNamed<AnswerPad>(padNames, name);
}

std::optional<PlatePurpose> platePurposeNamed(const std::string& name)
{
    return valueNamed<PlatePurpose>(purposeNames, name);
}

}

/*
 * Normalises what a viewer reported so that it can be compared with an answer key as a plain
 * string, and splits canonical answers into figures. readingFrom lower-cases and splits the text,
 * settles the answers common to all pads, then applies the pad's own form; figuresOf expects text
 * already in that form.
 */
#include "VisionScience/plates/PlateReading.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace vision::plates {

namespace {

// The shapes in the order the pad shows them.
constexpr std::array<const char*, 4> shapeWords { "Circle", "Cross", "Triangle", "Square" };

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string lowered(const std::string& text)
{
    std::string result;
    for (char c : text)
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Words separated by blanks, commas or plus signs, in lower case.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::string spaced;
    for (char c : lowered(text))
        spaced += (c == ',' || c == '+') ? ' ' : c;
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string result;
    for (const std::string& word : words)
        result += (result.empty() ? "" : " ") + word;
    return result;
}

// Walking the pad's list instead of the words fixes the order and drops duplicates: "square,
// circle circle" becomes "Circle Square".
std::string canonicalShapes(const std::vector<std::string>& words)
{
    std::vector<std::string> named;
    for (const char* shape : shapeWords) {
        if (std::find(words.begin(), words.end(), lowered(shape)) != words.end())
            named.push_back(shape);
    }
    // A word that is not a shape keeps the answer from matching any key.
    bool allShapes = std::all_of(words.begin(), words.end(), [](const std::string& word) {
        return std::any_of(shapeWords.begin(), shapeWords.end(), [&](const char* shape) { return word == lowered(shape); });
    });
    return allShapes ? joined(named) : joined(words);
}

}

PlateReading readingFrom(AnswerPad pad, const std::string& reported)
{
    std::vector<std::string> words = wordsOf(reported);
    std::string all = joined(words);
    // Tested before the pad is considered, so an unsure answer carries the flag and an empty text
    // whatever the pad.
    if (all == "not sure")
        return { true, "" };
    if (all.empty() || all == "nothing" || all == "no path")
        return { false, "" };
    switch (pad) {
    case AnswerPad::Digits:
        return { false, all };
    case AnswerPad::Shapes:
        return { false, canonicalShapes(words) };
    case AnswerPad::Path:
        return { false, all == "path" ? "Path" : all };
    case AnswerPad::Boxes:
        break;
    }
    // "BOX  3" arrives as the words "box" and "3" and leaves as "Box 3"; other wording is passed
    // on in lower case.
    if (words.size() == 2 && words[0] == "box")
        return { false, "Box " + words[1] };
    return { false, all };
}

std::vector<std::string> figuresOf(AnswerPad pad, const std::string& canonical)
{
    std::vector<std::string> figures;
    if (canonical.empty())
        return figures;
    switch (pad) {
    case AnswerPad::Digits:
        // Each character is its own figure, so "29" gives "2" and "9", and a repeated digit
        // appears twice.
        for (char c : canonical)
            figures.emplace_back(1, c);
        return figures;
    case AnswerPad::Shapes: {
        std::istringstream in(canonical);
        for (std::string word; in >> word;)
            figures.push_back(word);
        return figures;
    }
    case AnswerPad::Path:
    case AnswerPad::Boxes:
        break;
    }
    return { canonical };
}

}

/*
 * Turns font names into drawable fonts and keeps the two together. The system fonts come from
 * TextLayout first and get a name built from the result. fontWithName goes the other way: it
 * splits the name into a family and style hints and asks TextLayout for an installed match, so the
 * stored name and the family that draws can differ.
 */
#include "Platform/UIKit/UIFont.h"

#include <algorithm>
#include <cctype>

namespace {

bool containsWord(const std::string& text, const std::string& word)
{
    auto lower = [](std::string value) {
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return value;
    };
    return lower(text).find(lower(word)) != std::string::npos;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // Strictly longer, so a family called just "MT" is not cut down to an empty name.
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "TimesNewRomanPSMT" names the family "TimesNewRoman"; fontconfig ignores case and blanks.
std::string familyOfPostScriptName(std::string family)
{
    // MT has to go first: "TimesNewRomanPSMT" ends in PS only once MT is gone.
    for (const char* suffix : { "MT", "PS" }) {
        if (endsWith(family, suffix))
            family.erase(family.size() - 2);
    }
    return family;
}

std::string postScriptName(const TextFont& font)
{
    std::string name;
    std::copy_if(font.family.begin(), font.family.end(), std::back_inserter(name), [](char c) { return c != ' '; });
    return font.bold ? name + "-Bold" : name;
}

} // namespace

UIFont::UIFont(std::string fontName, const TextFont& textFont)
    : m_fontName(std::move(fontName))
    , m_textFont(textFont)
{
}

Ref<UIFont> UIFont::systemFontOfSize(CGFloat pointSize)
{
    TextFont font = TextLayout::systemFont(pointSize, false);
    return makeRef<UIFont>(postScriptName(font), font);
}

Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat pointSize)
{
    TextFont font = TextLayout::systemFont(pointSize, true);
    return makeRef<UIFont>(postScriptName(font), font);
}

Ref<UIFont> UIFont::fontWithName(const std::string& fontName, CGFloat pointSize)
{
    size_t dash = fontName.rfind('-');
    // The last dash separates the face: "Georgia-BoldItalic" gives the family "Georgia" and the
    // face "BoldItalic", which sets both flags below; a name without a dash sets neither.
    std::string family = familyOfPostScriptName(dash == std::string::npos || dash == 0 ? fontName : fontName.substr(0, dash));
    std::string face = dash == std::string::npos ? std::string() : fontName.substr(dash + 1);
    bool bold = containsWord(face, "bold") || containsWord(face, "black") || containsWord(face, "heavy");
    bool italic = containsWord(face, "italic") || containsWord(face, "oblique");
    return makeRef<UIFont>(fontName, TextLayout::installedFont(family, bold, italic, pointSize));
}

CGFloat UIFont::lineHeight() const
{
    return TextLayout::lineHeight(m_textFont);
}

/*
 * Finds one string inside another and gives the place in bytes. A search that respects case works
 * straight on the bytes. One that ignores case turns both strings into lists of folded characters
 * with their byte offsets, compares the lists, and uses the offsets to get back to a byte range.
 * Both ways honour the backwards and anchored options.
 */
#include "Platform/Foundation/NSString.h"

#include <vector>

namespace NSString {

namespace {

// The offset is where the character starts in the original bytes, so that a match found by
// character index can be given in bytes.
struct Character {
    char32_t folded;
    std::size_t offset;
};

char32_t foldCase(char32_t c)
{
    // 0xD7 is the multiplication sign amid the capitals, and adding 0x20 would make it the
    // division sign 0xF7; 0x3A2 is an unassigned gap in the Greek capitals.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // The final sigma joins the ordinary one, which the capital 0x3A3 also reaches through + 0x20,
    // so all three match one another.
    if (c == 0x3C2)
        return 0x3C3;
    if (c == 0x178)
        return 0xFF;
    // In these ranges a capital is directly followed by its small letter; the capital is even in
    // some runs (0x100 gives 0x101) and odd in others (0x139 gives 0x13A).
    bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
        return c + 1;
    return c;
}

// Decodes UTF-8; a byte that does not belong to a valid sequence stands for itself, apart from all characters.
std::vector<Character> foldedCharacters(std::string_view text)
{
    std::vector<Character> characters;
    characters.reserve(text.size() + 1);
    std::size_t position = 0;
    while (position < text.size()) {
        auto lead = static_cast<unsigned char>(text[position]);
        int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && position + static_cast<std::size_t>(length) <= text.size();
        for (int index = 1; valid && index < length; ++index) {
            auto continuation = static_cast<unsigned char>(text[position + static_cast<std::size_t>(index)]);
            valid = (continuation & 0xC0) == 0x80;
            code = (code << 6) | (continuation & 0x3F);
        }
        if (!valid) {
            characters.push_back({ static_cast<char32_t>(0x110000 + lead), position });
            ++position;
            continue;
        }
        characters.push_back({ foldCase(code), position });
        position += static_cast<std::size_t>(length);
    }
    // An end marker, so that a match reaching the last character also finds an end offset. The
    // counts in caseInsensitiveRange leave it out, so it is never compared.
    characters.push_back({ 0, text.size() });
    return characters;
}

NSRange caseInsensitiveRange(std::string_view text, std::string_view substring, NSStringCompareOptions options)
{
    std::vector<Character> haystack = foldedCharacters(text);
    std::vector<Character> needle = foldedCharacters(substring);
    std::size_t needleCount = needle.size() - 1;
    std::size_t haystackCount = haystack.size() - 1;
    // Without this the unsigned subtractions below would wrap around.
    if (needleCount > haystackCount)
        return {};
    auto matchesAt = [&](std::size_t start) {
        for (std::size_t index = 0; index < needleCount; ++index) {
            if (haystack[start + index].folded != needle[index].folded)
                return false;
        }
        return true;
    };
    // Searching "ÄB" for "b" matches at index 1; the offsets are 0, 2 and the end marker's 3,
    // which gives {2, 1}.
    auto rangeAt = [&](std::size_t start) {
        return NSRange { haystack[start].offset, haystack[start + needleCount].offset - haystack[start].offset };
    };
    bool backwards = options & NSBackwardsSearch;
    if (options & NSAnchoredSearch) {
        std::size_t start = backwards ? haystackCount - needleCount : 0;
        return matchesAt(start) ? rangeAt(start) : NSRange {};
    }
    for (std::size_t step = 0; step <= haystackCount - needleCount; ++step) {
        std::size_t start = backwards ? haystackCount - needleCount - step : step;
        if (matchesAt(start))
            return rangeAt(start);
    }
    return {};
}

}

NSRange rangeOfString(std::string_view text, std::string_view substring, NSStringCompareOptions options)
{
    // Folding keeps each letter's UTF-8 length, so a longer substring cannot occur either way.
    if (substring.empty() || substring.size() > text.size())
        return {};
    if (options & NSCaseInsensitiveSearch)
        return caseInsensitiveRange(text, substring, options);
    bool backwards = options & NSBackwardsSearch;
    std::size_t found;
    if (options & NSAnchoredSearch) {
        std::size_t start = backwards ? text.size() - substring.size() : 0;
        found = text.compare(start, substring.size(), substring) == 0 ? start : std::string_view::npos;
    } else {
        found = backwards ? text.rfind(substring) : text.find(substring);
    }
    if (found == std::string_view::npos)
        return {};
    return { found, substring.size() };
}

}

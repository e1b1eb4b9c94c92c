/*
 * Reads the text of layout attributes into numbers, rectangles, flags, colours and fonts. The
 * compound forms build on the simple ones: words() splits the text, number() reads one word, and
 * numbers() joins the two for rectangles and colour components. Text that does not fit gives an
 * empty optional or a null pointer, so a caller can tell it from a real zero or false and report
 * it with malformed().
 */
#include "Platform/UIKit/UILayoutValues.h"

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace UILayoutValues {

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> result;
    size_t index = 0;
    while (index < text.size()) {
        // Commas count as blanks and runs of them collapse, so "0, 0 320,460" gives four words and
        // no empty one. The cast is needed because isspace() is undefined for negative char
        // values.
        while (index < text.size() && (std::isspace(static_cast<unsigned char>(text[index])) || text[index] == ','))
            ++index;
        size_t start = index;
        while (index < text.size() && !std::isspace(static_cast<unsigned char>(text[index])) && text[index] != ',')
            ++index;
        if (index > start)
            result.emplace_back(text.substr(start, index - start));
    }
    return result;
}

NSFailure malformed(std::string_view text, std::string_view expected)
{
    return { "malformed value '" + std::string(text) + "', expected " + std::string(expected) };
}

std::optional<CGFloat> number(std::string_view text)
{
    std::string copy(text);
    // strtod() needs a terminated string, hence the copy. Empty text is refused here because it
    // would pass the check below, with end already at the end of the string, and read as 0. That
    // check refuses trailing characters, as in "12px".
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return static_cast<CGFloat>(value);
}

std::optional<int> integer(std::string_view text)
{
    std::string copy(text);
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(copy.c_str(), &end, 10);
    // The range is checked before narrowing, since long can be wider than int. "12.5" is refused
    // because strtol() stops at the point.
    if (end != copy.c_str() + copy.size() || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::vector<CGFloat>> numbers(std::string_view text)
{
    std::vector<CGFloat> result;
    for (const auto& word : words(text)) {
        // One unreadable word refuses the whole list. Empty text gives an empty list rather than
        // nothing, so callers must check the count.
        auto value = number(word);
        if (!value)
            return std::nullopt;
        result.push_back(*value);
    }
    return result;
}

std::optional<CGRect> rect(std::string_view text)
{
    auto values = numbers(text);
    // A negative origin is allowed, a negative width or height is not; zero sizes pass.
    if (!values || values->size() != 4 || (*values)[2] < 0 || (*values)[3] < 0)
        return std::nullopt;
    return CGRectMake((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
}

std::optional<bool> boolean(std::string_view text)
{
    if (text == "true" || text == "yes")
        return true;
    if (text == "false" || text == "no")
        return false;
    return std::nullopt;
}

namespace {

std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

RefPtr<UIColor> hexColor(std::string_view text)
{
    // The lengths include the leading '#', which color() has already checked, and being odd they
    // keep text[i + 1] in range below.
    if (text.size() != 7 && text.size() != 9)
        return nullptr;
    CGFloat components[4] = { 0, 0, 0, 1 };
    for (size_t i = 1; i < text.size(); i += 2) {
        auto high = hexDigit(text[i]);
        auto low = hexDigit(text[i + 1]);
        if (!high || !low)
            return nullptr;
        // i runs over 1, 3, 5 and perhaps 7, giving components 0 to 3. "#ff8000" becomes 1,
        // 128/255 and 0, and the alpha keeps its initial 1.
        components[i / 2] = static_cast<CGFloat>(*high * 16 + *low) / 255;
    }
    return UIColor::colorWithRed(components[0], components[1], components[2], components[3]);
}

}

RefPtr<UIColor> color(std::string_view text)
{
    static const std::map<std::string_view, Ref<UIColor> (*)()> named {
        { "black", &UIColor::blackColor },
        { "white", &UIColor::whiteColor },
        { "clear", &UIColor::clearColor },
        { "gray", &UIColor::grayColor },
        { "lightGray", &UIColor::lightGrayColor },
        { "darkGray", &UIColor::darkGrayColor },
        { "red", &UIColor::redColor },
        { "green", &UIColor::greenColor },
        { "blue", &UIColor::blueColor },
        { "yellow", &UIColor::yellowColor },
    };
    if (auto found = named.find(text); found != named.end())
        return found->second();
    if (!text.empty() && text.front() == '#')
        return hexColor(text);
    auto values = numbers(text);
    if (!values || (values->size() != 3 && values->size() != 4))
        return nullptr;
    // Components are fractions, so "1 0.5 0" is an opaque colour and "255 0 0" is refused.
    for (CGFloat value : *values) {
        if (value < 0 || value > 1)
            return nullptr;
    }
    return UIColor::colorWithRed((*values)[0], (*values)[1], (*values)[2], values->size() == 4 ? (*values)[3] : 1);
}

RefPtr<UIFont> font(std::string_view text)
{
    auto parts = words(text);
    // Exactly a name and a size: a font name containing blanks makes more than two words and is
    // refused.
    if (parts.size() != 2)
        return nullptr;
    auto size = number(parts[1]);
    if (!size || *size <= 0)
        return nullptr;
    if (parts[0] == "system")
        return UIFont::systemFontOfSize(*size);
    if (parts[0] == "boldSystem")
        return UIFont::boldSystemFontOfSize(*size);
    return UIFont::fontWithName(parts[0], *size);
}

}

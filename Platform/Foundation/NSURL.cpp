/*
 * Builds addresses from text or from file paths and takes the path back out of them.
 * URLWithString() checks the text and keeps it unchanged, while fileURLWithPath() makes the path
 * absolute and escapes it first. Both store the text beside its lower-case scheme, and path()
 * relies on the text starting with a scheme of that length and a colon.
 */
#include "Platform/Foundation/NSURL.h"

#include "Platform/Foundation/CFURLPercentEscapes.h"
#include "Platform/Foundation/NSString.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool isHexDigit(char character)
{
    return std::isxdigit(static_cast<unsigned char>(character)) != 0;
}

// The scheme of an address, or "" when the text does not start with one (RFC 2396 section 3.1).
std::string schemeOf(std::string_view text)
{
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return {};
    std::string scheme;
    for (char character : text.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(character)) && character != '+' && character != '-' && character != '.')
            return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return scheme;
}

bool isLegalAddress(std::string_view text)
{
    bool seenFragment = false;
    for (std::size_t position = 0; position < text.size(); ++position) {
        char character = text[position];
        if (character == '%') {
            // In "a:%4" the "%" is at 2 and the size is 4, so 2 + 2 >= 4 rejects it before a digit
            // past the end is read.
            if (position + 2 >= text.size() || !isHexDigit(text[position + 1]) || !isHexDigit(text[position + 2]))
                return false;
            position += 2;
        } else if (character == '#') {
            if (seenFragment)
                return false;
            seenFragment = true;
        } else if (!CFURLIsLegalCharacter(character) && character != '[' && character != ']') {
            return false;
        }
    }
    return true;
}

}

NSURL::NSURL(std::string string, std::string scheme)
    : m_string(std::move(string))
    , m_scheme(std::move(scheme))
{
}

RefPtr<NSURL> NSURL::URLWithString(std::string_view text)
{
    std::string scheme = schemeOf(text);
    if (scheme.empty() || !isLegalAddress(text))
        return nullptr;
    return adoptRef(*new NSURL(std::string(text), std::move(scheme)));
}

Ref<NSURL> NSURL::fileURLWithPath(std::string_view path)
{
    std::filesystem::path absolute(path);
    if (absolute.is_relative()) {
        std::error_code ignored;
        absolute = std::filesystem::current_path(ignored) / absolute;
    }
    // Normalising works on the text alone: "/a/./b/../c" becomes "/a/c" without following links on
    // disk. A "?" has to be escaped, because path() cuts the text there.
    std::string escaped = CFURLCreateStringByAddingPercentEscapes(absolute.lexically_normal().string(), "", "?;");
    return adoptRef(*new NSURL("file://" + escaped, "file"));
}

std::string NSURL::path() const
{
    std::string_view rest = std::string_view(m_string).substr(m_scheme.size() + 1);
    if (rest.substr(0, 2) == "//") {
        std::size_t pathStart = rest.find_first_of("/?#", 2);
        rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Decoding comes after the cut, so an escaped "?" (%3F) stays part of the path.
    std::string decoded = CFURLCreateStringByReplacingPercentEscapesUsingEncoding(rest, "");
    while (decoded.size() > 1 && decoded.back() == '/')
        decoded.pop_back();
    return decoded;
}

std::string NSURL::lastPathComponent() const
{
    return NSString::lastPathComponent(path());
}

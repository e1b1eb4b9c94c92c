#pragma once

#include "Platform/Foundation/NSRange.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// Strings are std::string in UTF-8; these are the platform's string operations on them.
namespace NSString {

// One argument of stringWithFormat, captured with its kind so that a conversion can check it.
class FormatArgument {
public:
    enum class Kind { Signed, Unsigned, Real, Text };

    template<typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    FormatArgument(T value)
        : m_size(sizeof(T))
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        }
    }
    template<typename T, typename = std::enable_if_t<std::is_enum_v<T>>, typename = void>
    FormatArgument(T value)
        : FormatArgument(static_cast<std::underlying_type_t<T>>(value))
    {
    }
    FormatArgument(double value)
        : m_kind(Kind::Real)
        , m_real(value)
    {
    }
    FormatArgument(float value)
        : FormatArgument(static_cast<double>(value))
    {
    }
    FormatArgument(const char* text)
        : m_kind(Kind::Text)
        , m_text(text ? std::string_view(text) : std::string_view("(null)"))
    {
    }
    FormatArgument(std::string_view text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
    }
    FormatArgument(const std::string& text)
        : FormatArgument(std::string_view(text))
    {
    }

    Kind kind() const { return m_kind; }
    std::size_t size() const { return m_size; }
    long long signedValue() const { return m_signed; }
    unsigned long long unsignedValue() const { return m_unsigned; }
    double realValue() const { return m_real; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind { Kind::Signed };
    std::size_t m_size { sizeof(long long) };
    long long m_signed { 0 };
    unsigned long long m_unsigned { 0 };
    double m_real { 0 };
    std::string_view m_text;
};

// printf-style formatting: flags, width, precision and length modifiers as printf has them,
// conversions d i u x X o c f F e E g G s, %@ for a string (or any argument), and %%.
// The format must be the program's own text, never text read from outside.
// A conversion without a matching argument, or of the wrong kind, is a programming error.
std::string stringWithFormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments);

template<typename... Args>
std::string stringWithFormat(std::string_view format, const Args&... arguments)
{
    return stringWithFormatArguments(format, { FormatArgument(arguments)... });
}

// As stringWithFormat, with the decimal separator of the person's region in real numbers
// ("0,95" in German): for numbers the application shows, never for files it writes.
std::string localizedStringWithFormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments);

template<typename... Args>
std::string localizedStringWithFormat(std::string_view format, const Args&... arguments)
{
    return localizedStringWithFormatArguments(format, { FormatArgument(arguments)... });
}

// Option bits of rangeOfString.
using NSStringCompareOptions = unsigned;
inline constexpr NSStringCompareOptions NSCaseInsensitiveSearch = 1;
inline constexpr NSStringCompareOptions NSLiteralSearch = 2;
inline constexpr NSStringCompareOptions NSBackwardsSearch = 4;
inline constexpr NSStringCompareOptions NSAnchoredSearch = 8;

// Where `substring` first occurs in `text` (the last occurrence with NSBackwardsSearch; only at the
// start, or the end when backwards, with NSAnchoredSearch), in bytes; {NSNotFound, 0} when it
// does not occur or is empty. Case-insensitive search folds the cases of Latin, Greek and
// Cyrillic letters. Characters compare by their UTF-8 bytes, so every search is literal.
NSRange rangeOfString(std::string_view text, std::string_view substring, NSStringCompareOptions options = 0);

// A null pointer gives an empty string.
std::string stringWithUTF8String(const char* text);

// "/tmp" + "file" gives "/tmp/file"; redundant slashes between the two are dropped.
std::string stringByAppendingPathComponent(std::string_view path, std::string_view component);
// "/tmp/scratch.tiff" gives "scratch.tiff", "/tmp/" gives "tmp", "/" stays "/".
std::string lastPathComponent(std::string_view path);
// "~" and "~/rest" start at the home folder, "~name/rest" at that user's home folder.
std::string stringByExpandingTildeInPath(std::string_view path);

}

/*
 * Builds text from printf-like formats with typed arguments, and joins, splits and expands paths.
 * The formatter copies literal text, parses each conversion, checks it against the kind of the
 * next argument and rebuilds a spec for snprintf, so the format given by the caller never reaches
 * snprintf itself. A mismatch ends in formatFailure, which does not return. The path functions
 * work on the text alone, except that expanding a tilde consults the environment and the user
 * database.
 */
#include "Platform/Foundation/NSString.h"

#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSLocale.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if __has_include(<pwd.h>)
#include <pwd.h>
#include <unistd.h>
#endif

namespace NSString {

namespace {

// A width or precision of -1 means the format gave none, which differs from a precision of 0.
struct Conversion {
    std::string flags;
    int width { -1 };
    int precision { -1 };
    char type { 0 };
};

// Callers rely on this not returning: the code after a failed check reads the argument as if the
// check had passed.
[[noreturn]] void formatFailure(std::string_view format, std::string_view problem)
{
    NSAssertionFailure("stringWithFormat", "%s in format \"%s\"", problem, format);
}

// Parses the conversion that starts after a '%' at format[position]; moves position past it.
Conversion parseConversion(std::string_view format, std::size_t& position)
{
    Conversion conversion;
    // Without a digit at the position, `into` keeps its value, so an absent width stays -1.
    auto digits = [&](int& into) {
        if (position >= format.size() || format[position] < '0' || format[position] > '9')
            return false;
        into = 0;
        while (position < format.size() && format[position] >= '0' && format[position] <= '9') {
            // Stops growing at six digits so that the int cannot overflow, while the remaining
            // digits are still consumed: a width of 1234567 becomes 123456.
            if (into < 100000)
                into = into * 10 + (format[position] - '0');
            ++position;
        }
        return true;
    };
    // A leading 0 is taken here as a flag, so "%05d" has the flag 0 and the width 5.
    while (position < format.size() && std::string_view("-+ #0").find(format[position]) != std::string_view::npos)
        conversion.flags += format[position++];
    digits(conversion.width);
    if (position < format.size() && format[position] == '.') {
        ++position;
        // A point without digits means a precision of 0, as in printf.
        conversion.precision = 0;
        digits(conversion.precision);
    }
    // Length modifiers are skipped and not kept: the argument knows its own type, and the rebuilt
    // spec gets the length that suits the value passed.
    while (position < format.size() && std::string_view("hlqLzjt").find(format[position]) != std::string_view::npos)
        ++position;
    // A lone '%' at the end of the format, as in "100%", arrives here.
    if (position >= format.size())
        formatFailure(format, "an unfinished conversion");
    conversion.type = format[position++];
    return conversion;
}

// The conversion's own printf spec, rebuilt from parts already checked.
std::string printfSpec(const Conversion& conversion, std::string_view length, char type)
{
    std::string spec = "%" + conversion.flags;
    if (conversion.width >= 0)
        spec += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        spec += "." + std::to_string(conversion.precision);
    spec += length;
    spec += type;
    return spec;
}

// Value must be the exact type that the spec's length and letter call for, since snprintf cannot
// check it: a long long type for "ll", an int for 'c', a double for the real conversions.
template<typename Value>
void appendPrintf(std::string& out, const std::string& spec, Value value)
{
    char small[64];
    int length = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (length < 0)
        return;
    // The length leaves out the terminator, so 63 characters still fit in the small buffer; 64
    // need a second pass into one of 65 bytes.
    if (static_cast<std::size_t>(length) < sizeof small) {
        out.append(small, static_cast<std::size_t>(length));
        return;
    }
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::snprintf(large.data(), large.size(), spec.c_str(), value);
    out.append(large.data(), static_cast<std::size_t>(length));
}

// Precision cuts the text first and width then pads what is left, both counted in bytes: "%-6.3s"
// turns "abcdef" into "abc" and three spaces. The padding is made of spaces even with the 0 flag.
void appendText(std::string& out, const Conversion& conversion, std::string_view text)
{
    if (conversion.precision >= 0 && text.size() > static_cast<std::size_t>(conversion.precision))
        text = text.substr(0, static_cast<std::size_t>(conversion.precision));
    std::size_t padding = conversion.width > 0 && text.size() < static_cast<std::size_t>(conversion.width)
        ? static_cast<std::size_t>(conversion.width) - text.size()
        : 0;
    bool leftAligned = conversion.flags.find('-') != std::string::npos;
    if (!leftAligned)
        out.append(padding, ' ');
    out.append(text);
    if (leftAligned)
        out.append(padding, ' ');
}

unsigned long long asUnsigned(const FormatArgument& argument)
{
    if (argument.kind() == FormatArgument::Kind::Unsigned)
        return argument.unsignedValue();
    // The conversion extends the sign, so the bits above the argument's own size are masked off: a
    // 4-byte -1 gives 4294967295. An 8-byte value must skip the mask, as a shift by 64 is
    // undefined.
    auto value = static_cast<unsigned long long>(argument.signedValue());
    // A negative int prints as the 32-bit pattern printf would show, not the 64-bit one.
    if (argument.size() < sizeof value)
        value &= (1ull << (8 * argument.size())) - 1;
    return value;
}

void appendConversion(std::string& out, std::string_view format, const Conversion& conversion, const FormatArgument& argument, char decimalSeparator)
{
    using Kind = FormatArgument::Kind;
    bool integral = argument.kind() == Kind::Signed || argument.kind() == Kind::Unsigned;
    switch (conversion.type) {
    case 'd':
    case 'i':
        if (!integral)
            formatFailure(format, "an integer conversion of a non-integer");
        // The argument's kind and not the letter decides the sign, so an unsigned value above the
        // signed range still prints as positive under 'd'.
        if (argument.kind() == Kind::Unsigned)
            appendPrintf(out, printfSpec(conversion, "ll", 'u'), argument.unsignedValue());
        else
            appendPrintf(out, printfSpec(conversion, "ll", 'd'), argument.signedValue());
        return;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        if (!integral)
            formatFailure(format, "an integer conversion of a non-integer");
        appendPrintf(out, printfSpec(conversion, "ll", conversion.type), asUnsigned(argument));
        return;
    case 'c':
        if (!integral)
            formatFailure(format, "a character conversion of a non-integer");
        appendPrintf(out, printfSpec(conversion, "", 'c'), static_cast<int>(argument.signedValue()));
        return;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
        // Integers are accepted and converted to double. The 0.0 after formatFailure is never
        // reached; it only gives the expression its type.
        double value = argument.kind() == Kind::Real ? argument.realValue()
            : argument.kind() == Kind::Signed         ? static_cast<double>(argument.signedValue())
            : argument.kind() == Kind::Unsigned       ? static_cast<double>(argument.unsignedValue())
                                                      : (formatFailure(format, "a number conversion of a text"), 0.0);
        // Marks where this number begins, so that replacing the separator leaves the points in
        // earlier text alone.
        std::size_t start = out.size();
        appendPrintf(out, printfSpec(conversion, "", conversion.type), value);
        if (decimalSeparator != '.')
            std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', decimalSeparator);
        return;
    }
    case 's':
        if (argument.kind() != Kind::Text)
            formatFailure(format, "a text conversion of a number");
        appendText(out, conversion, argument.text());
        return;
    case '@':
        // This conversion takes an argument of any kind. A real goes through 'g', which keeps six
        // significant digits unless a precision is given: 1234567.0 prints as 1.23457e+06.
        switch (argument.kind()) {
        case Kind::Text:
            appendText(out, conversion, argument.text());
            return;
        case Kind::Signed:
            appendText(out, conversion, std::to_string(argument.signedValue()));
            return;
        case Kind::Unsigned:
            appendText(out, conversion, std::to_string(argument.unsignedValue()));
            return;
        case Kind::Real:
            appendPrintf(out, printfSpec(conversion, "", 'g'), argument.realValue());
            return;
        }
        return;
    default:
        formatFailure(format, std::string("an unknown conversion '") + conversion.type + "'");
    }
}

}

namespace {

std::string formatWithSeparator(std::string_view format, std::initializer_list<FormatArgument> arguments, char decimalSeparator)
{
    std::string out;
    out.reserve(format.size() + 16 * arguments.size());
    auto next = arguments.begin();
    std::size_t position = 0;
    while (position < format.size()) {
        std::size_t percent = format.find('%', position);
        if (percent == std::string_view::npos) {
            out.append(format.substr(position));
            break;
        }
        out.append(format.substr(position, percent - position));
        position = percent + 1;
        // "%%" writes one percent sign and uses up no argument.
        if (position < format.size() && format[position] == '%') {
            out += '%';
            ++position;
            continue;
        }
        Conversion conversion = parseConversion(format, position);
        if (next == arguments.end())
            formatFailure(format, "a conversion without an argument");
        appendConversion(out, format, conversion, *next++, decimalSeparator);
    }
    // Arguments left over are a failure just as missing ones are, so format and call have to match
    // exactly.
    if (next != arguments.end())
        formatFailure(format, "more arguments than conversions");
    return out;
}

}

std::string stringWithFormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments)
{
    return formatWithSeparator(format, arguments, '.');
}

std::string localizedStringWithFormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments)
{
    return formatWithSeparator(format, arguments, NSLocale::currentLocale().decimalSeparator());
}

std::string stringWithUTF8String(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes the empty string.
    return text ? std::string(text) : std::string();
}

std::string stringByAppendingPathComponent(std::string_view path, std::string_view component)
{
    // The size check keeps the root "/" from being stripped to nothing.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    // A component with leading slashes is still joined below the path: "/usr" and "/lib" give
    // "/usr/lib". One made of slashes alone becomes empty and leaves just the path.
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    while (component.size() > 1 && component.back() == '/')
        component.remove_suffix(1);
    if (path.empty())
        return std::string(component);
    if (component.empty())
        return std::string(path);
    std::string joined(path);
    // The root already ends in a slash, so "/" and "lib" give "/lib" and not "//lib".
    if (joined.back() != '/')
        joined += '/';
    joined.append(component);
    return joined;
}

std::string lastPathComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    if (path == "/")
        return "/";
    std::size_t slash = path.rfind('/');
    // Trailing slashes are gone by now, so "/usr/lib/" gives "lib"; a path without a slash is
    // returned whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string stringByExpandingTildeInPath(std::string_view path)
{
    if (path.empty() || path.front() != '~')
        return std::string(path);
    std::size_t slash = path.find('/');
    // For "~name/docs" the slash is at 5, so user is "name" and rest is "/docs"; for a plain "~"
    // both are empty.
    std::string_view user = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    std::string home;
    if (user.empty()) {
        // HOME speaks only for the current user, so a named user skips it; when it is unset or
        // empty, the user database is asked instead.
        if (const char* environment = std::getenv("HOME"); environment && *environment)
            home = environment;
    }
#if __has_include(<pwd.h>)
    if (home.empty()) {
        // The entry lies in storage that a later lookup may overwrite, so the directory is copied
        // at once.
        struct passwd* entry = user.empty() ? getpwuid(getuid()) : getpwnam(std::string(user).c_str());
        if (entry && entry->pw_dir)
            home = entry->pw_dir;
    }
#endif
    // When no home directory is found, as for an unknown user, the path comes back unchanged with
    // its tilde.
    if (home.empty())
        return std::string(path);
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home + std::string(rest);
}

}

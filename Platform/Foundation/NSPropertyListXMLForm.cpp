/*
 * Scans XML property-list text for its nesting depth and its date contents without building a
 * tree, and converts dates between text and seconds counted from the start of 2001. outline passes
 * over the text once and returns views into it, so the text must outlive the Outline. The two date
 * functions are inverses that meet in the calendar helpers, which count days from 1970; daysTo2001
 * shifts between the two starting points. Nothing is kept between calls.
 */
#include "Platform/Foundation/NSPropertyListXMLForm.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int64_t secondsPerDay = 86400;
// Days from 1970-01-01 to 2001-01-01.
constexpr std::int64_t daysTo2001 = 11323;
constexpr int maximumFractionDigits = 9;

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.compare(at, prefix.size(), prefix) == 0;
}

bool isNameEnd(char c)
{
    // The slash ends a name too, so "<dict/>" yields "dict" just as "<dict>" does.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of a year.
    year -= month <= 2;
    // Division truncates toward zero; taking off 399 first rounds negative years down, which keeps
    // yearOfEra within 0 to 399.
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    std::int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0, 31, 61 and so on.
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 2001-01-01 the era is 5 and dayOfEra is 306, so
    // 730485 + 306 - 719468 = 11323, which is daysTo2001.
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day)
{
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t dayOfEra = days - era * 146097;
    // Taking the leap days out of dayOfEra first lets a plain division by 365 give the year, even
    // on the last day of a leap year.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2);
}

bool readNumber(std::string_view text, std::size_t& at, std::size_t digits, std::int64_t& value)
{
    value = 0;
    for (std::size_t i = 0; i < digits; ++i, ++at) {
        // Exactly the asked number of digits must be there; on failure `at` stays where reading
        // stopped, so the caller has to give up.
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

bool readSeparator(std::string_view text, std::size_t& at, char separator)
{
    if (at >= text.size() || text[at] != separator)
        return false;
    ++at;
    return true;
}

} // namespace

NSPropertyListXMLForm::Outline NSPropertyListXMLForm::outline(std::string_view text, std::size_t depthLimit)
{
    Outline outline;
    std::size_t depth = 0;
    std::size_t at = 0;
    // A construct that is never closed moves `at` to the end of the text, where the search for the
    // next '<' fails and the scan ends.
    auto skipPast = [&](std::string_view end) {
        std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (startsWith(text, at, "<!--")) {
            // Steps over the opening mark, so that its own dashes in "<!-->" are not taken for the
            // end of the comment.
            at += 4;
            skipPast("-->");
            continue;
        }
        if (startsWith(text, at, "<![CDATA[")) {
            at += 9;
            skipPast("]]>");
            continue;
        }
        if (startsWith(text, at, "<?")) {
            skipPast("?>");
            continue;
        }
        std::size_t end = text.find('>', at);
        if (end == std::string_view::npos)
            break;
        bool closing = at + 1 < end && text[at + 1] == '/';
        bool empty = text[end - 1] == '/';
        std::size_t nameStart = at + 1 + closing;
        std::size_t nameEnd = nameStart;
        while (nameEnd < end && !isNameEnd(text[nameEnd]))
            ++nameEnd;
        std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        if (name == "array" || name == "dict") {
            // A closing tag without an opening one leaves depth at 0; the unsigned count would
            // otherwise wrap to a huge value.
            if (closing)
                depth -= depth > 0;
            else if (!empty && ++depth > outline.depth) {
                outline.depth = depth;
                // Stops at the first tag beyond the limit: with a limit of 512 the depth returned
                // is 513, and dates after that tag are not collected.
                if (depth > depthLimit)
                    return outline;
            }
        } else if (name == "date" && !closing && !empty) {
            std::size_t contentEnd = text.find('<', end + 1);
            if (contentEnd == std::string_view::npos)
                contentEnd = text.size();
            outline.dates.push_back(text.substr(end + 1, contentEnd - end - 1));
        }
        at = end + 1;
    }
    return outline;
}

std::string NSPropertyListXMLForm::dateText(double seconds)
{
    if (!std::isfinite(seconds))
        seconds = 0;
    // Rounding down keeps the fraction positive before 2001 as well: -0.25 becomes -1 and 0.75,
    // written as 2000-12-31T23:59:59.75Z.
    double whole = std::floor(seconds);
    double fraction = seconds - whole;
    // The shortest fraction that reads back as the same seconds; past nine digits, the nearest
    // nine, without the zeros at its end, so that writing again gives the same text.
    std::string fractionText;
    if (fraction > 0) {
        char digits[32];
        for (int count = 1; count <= maximumFractionDigits; ++count) {
            std::snprintf(digits, sizeof digits, "%.*f", count, fraction);
            fractionText = digits;
            if (whole + std::strtod(digits, nullptr) == seconds)
                break;
        }
        while (fractionText.size() > 2 && fractionText.back() == '0')
            fractionText.pop_back();
        // 0.9999999999 rounds to 1.000000000 at nine digits; the carry goes into the whole seconds
        // before the calendar date is worked out.
        if (fractionText[0] == '1') {
            whole += 1;
            fractionText.clear();
        } else if (fractionText == "0.0")
            fractionText.clear();
        else
            fractionText.erase(0, 1);
    }
    // Beyond the range a calendar date can be worked out in, the text is not a date's.
    constexpr double limit = 1e15;
    whole = std::fmax(std::fmin(whole, limit), -limit);
    std::int64_t total = static_cast<std::int64_t>(whole) + daysTo2001 * secondsPerDay;
    // Days round down for times before 1970: a total of -1 gives day -1 and 86399 seconds into it,
    // 23:59:59.
    std::int64_t days = total >= 0 ? total / secondsPerDay : -((-total + secondsPerDay - 1) / secondsPerDay);
    std::int64_t ofDay = total - days * secondsPerDay;
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%sZ", static_cast<long long>(year), month, day,
        static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60), fractionText.c_str());
    return text;
}

std::optional<double> NSPropertyListXMLForm::dateFromText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    std::size_t at = 0;
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    if (!readNumber(text, at, 4, year) || !readSeparator(text, at, '-') || !readNumber(text, at, 2, month) || !readSeparator(text, at, '-')
        || !readNumber(text, at, 2, day) || !readSeparator(text, at, 'T') || !readNumber(text, at, 2, hour) || !readSeparator(text, at, ':')
        || !readNumber(text, at, 2, minute) || !readSeparator(text, at, ':') || !readNumber(text, at, 2, second))
        return std::nullopt;
    // The calendar formula needs a month from 1 to 12. Second 60, a leap second, is accepted and
    // the sum below carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::size_t first = at;
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == first + 1)
            return std::nullopt;
        // strtod needs terminated text, which a view does not promise, hence the copy; ".25" is
        // read as "0.25".
        fraction = std::strtod(std::string("0").append(text.substr(first, at - first)).c_str(), nullptr);
    }
    // The Z must be the last character; comparing the size first also keeps the index within the
    // text.
    if (at + 1 != text.size() || text[at] != 'Z')
        return std::nullopt;
    std::int64_t days = daysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) - daysTo2001;
    double whole = static_cast<double>(days * secondsPerDay + hour * 3600 + minute * 60 + second);
    return whole + fraction;
}

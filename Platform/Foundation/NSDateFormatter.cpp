/*
 * Parses ISO 8601 text into calendar fields and writes those fields in a locale's style. Text
 * passes through momentFromISO8601, which localMomentFromISO8601 builds on to shift UTC times to
 * the local zone. The string methods format the fields as given, so any zone conversion has to
 * happen before they are called.
 */
#include "Platform/Foundation/NSDateFormatter.h"

#include "Platform/Foundation/NSString.h"

#include <cstdio>
#include <ctime>

namespace {

bool isUnitedStates(const NSLocale& locale)
{
    // English without a region is the application's own English, the United States'.
    return locale.regionCode() == "US" || (locale.languageCode() == "en" && locale.regionCode().empty());
}

char dateSeparator(const NSLocale& locale)
{
    if (locale.languageCode() == "de" || locale.regionCode() == "CH" || locale.regionCode() == "AT")
        return '.';
    return '/';
}

bool hasDayOfMonth(int year, int month, int day)
{
    constexpr int lengths[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes the table. February has 28 days unless the year is a
    // leap year: 2000 is one, 1900 is not.
    return month >= 1 && month <= 12 && day >= 1 && day <= (month == 2 && !leap ? 28 : lengths[month - 1]);
}

}

std::optional<NSDateFormatter::Moment> NSDateFormatter::momentFromISO8601(std::string_view text)
{
    Moment moment {};
    int consumed = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    // Requiring 16 consumed characters enforces full-width fields: "2026-12-21T16:45" passes,
    // "2026-1-2T3:04" does not. Seconds and zone are left unread.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &moment.year, &moment.month, &moment.day, &moment.hour, &moment.minute, &consumed) != 5
        || consumed != 16)
        return std::nullopt;
    if (!hasDayOfMonth(moment.year, moment.month, moment.day) || moment.hour < 0 || moment.hour > 23 || moment.minute < 0
        || moment.minute > 59)
        return std::nullopt;
    return moment;
}

std::optional<NSDateFormatter::Moment> NSDateFormatter::localMomentFromISO8601(std::string_view text)
{
    std::optional<Moment> moment = momentFromISO8601(text);
    // A parsed moment means the text has at least 16 characters, so back() is valid here.
    if (!moment || text.back() != 'Z')
        return moment;
    std::tm utc {};
    utc.tm_year = moment->year - 1900;
    utc.tm_mon = moment->month - 1;
    utc.tm_mday = moment->day;
    utc.tm_hour = moment->hour;
    utc.tm_min = moment->minute;
    std::time_t instant = timegm(&utc);
    std::tm local {};
    // Seconds stay zero, so a real instant is a multiple of 60 and -1 can only mean failure; the
    // UTC fields are then returned unchanged.
    if (instant == static_cast<std::time_t>(-1) || !localtime_r(&instant, &local))
        return moment;
    return Moment { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min };
}

NSDateFormatter::NSDateFormatter(NSLocale locale)
    : m_locale(std::move(locale))
{
}

std::string NSDateFormatter::dateString(const Moment& moment) const
{
    if (isUnitedStates(m_locale))
        return NSString::stringWithFormat("%i/%i/%04i", moment.month, moment.day, moment.year);
    char separator = dateSeparator(m_locale);
    return NSString::stringWithFormat("%02i%c%02i%c%04i", moment.day, separator, moment.month, separator, moment.year);
}

std::string NSDateFormatter::timeString(const Moment& moment) const
{
    if (isUnitedStates(m_locale)) {
        // Hours 0 and 12 both show as 12, and 16 becomes 4.
        int hour = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
        return NSString::stringWithFormat("%i:%02i %s", hour, moment.minute, moment.hour < 12 ? "AM" : "PM");
    }
    return NSString::stringWithFormat("%02i:%02i", moment.hour, moment.minute);
}

std::string NSDateFormatter::dateTimeString(const Moment& moment) const
{
    // French and Portuguese put the time after the date with a space alone.
    const char* joint = m_locale.languageCode() == "fr" || m_locale.languageCode() == "pt" ? " " : ", ";
    return dateString(moment) + joint + timeString(moment);
}

#pragma once

#include "Platform/Foundation/NSLocale.h"

#include <optional>
#include <string>
#include <string_view>

// Writes a moment as a locale's region writes dates and times for people: "12/21/2026, 4:45 PM"
// in the United States, "21/12/2026, 16:45" in Britain, "21.12.2026, 16:45" in German. Files and
// exports keep ISO 8601; this is only for what a screen shows.
class NSDateFormatter {
public:
    // A calendar date and a time of day, as an ISO 8601 text names them.
    struct Moment {
        int year;
        int month;
        int day;
        int hour;
        int minute;
    };
    // "2026-12-21T16:45:03Z" and the same without seconds or zone; nothing for anything else.
    static std::optional<Moment> momentFromISO8601(std::string_view);
    // The same moment on the clocks of the person's time zone when the text is in UTC ("…Z"), as
    // it is when read; a text without a zone is taken as local already.
    static std::optional<Moment> localMomentFromISO8601(std::string_view);

    explicit NSDateFormatter(NSLocale locale);

    std::string dateString(const Moment&) const;
    std::string timeString(const Moment&) const;
    std::string dateTimeString(const Moment&) const;

private:
    NSLocale m_locale;
};

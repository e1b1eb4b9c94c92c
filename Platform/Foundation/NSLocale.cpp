/*
 * Reduces locale names to a language and an optional region, and answers formatting questions from
 * those two codes. tagFromLocaleName does the normalising for both the environment lookup and the
 * constructor. The preferred languages are one process-wide list; currentLocale reads its first
 * entry at each call, so locales made earlier do not follow a change.
 */
#include "Platform/Foundation/NSLocale.h"

#include <algorithm>
#include <cctype>

namespace {

std::vector<std::string>& preferred()
{
    static std::vector<std::string> languages;
    return languages;
}

bool allLetters(std::string_view text)
{
    // The cast matters: isalpha is undefined for negative char values. Empty text passes, so
    // callers check the length as well.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string raised(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}

const std::vector<std::string>& NSLocale::preferredLanguages()
{
    return preferred();
}

void NSLocale::setPreferredLanguages(std::vector<std::string> languages)
{
    preferred() = std::move(languages);
}

std::string NSLocale::tagFromLocaleName(std::string_view name)
{
    // language[_territory][.codeset][@modifier], or a tag with a hyphen as browsers give it.
    name = name.substr(0, name.find_first_of(".@"));
    std::size_t separator = name.find_first_of("_-");
    std::string_view language = name.substr(0, separator);
    std::string_view region = separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
    // Codes have two or three letters, which rules out "C" and "POSIX".
    if (language.size() < 2 || language.size() > 3 || !allLetters(language))
        return {};
    // Only the first part after the language can be a region: "zh-Hant-TW" leaves "Hant", which is
    // not two letters, so the tag is "zh".
    region = region.substr(0, region.find('-'));
    std::string tag = lowered(language);
    if (region.size() == 2 && allLetters(region))
        tag += "-" + raised(region);
    return tag;
}

std::vector<std::string> NSLocale::languagesFromEnvironment(const std::function<const char*(const char*)>& variable)
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = variable(name);
        if (!value || !*value)
            continue;
        std::string tag = tagFromLocaleName(value);
        // A variable that is set but names no language ends the search: LC_ALL=C gives an empty
        // list even when LANG is "de_DE".
        if (tag.empty())
            return {};
        return { tag };
    }
    return {};
}

NSLocale NSLocale::currentLocale()
{
    const auto& languages = preferredLanguages();
    return NSLocale(languages.empty() ? std::string("en-US") : languages.front());
}

NSLocale::NSLocale(std::string tag)
{
    // Normalising first lets "pt_br" compare equal to "pt" and "BR" later; an unrecognised tag
    // leaves both codes empty.
    std::string normal = tagFromLocaleName(tag);
    std::size_t hyphen = normal.find('-');
    m_language = normal.substr(0, hyphen);
    if (hyphen != std::string::npos)
        m_region = normal.substr(hyphen + 1);
}

char NSLocale::decimalSeparator() const
{
    // Spanish in the Americas north of the equator mostly writes a point.
    if (m_language == "es" && (m_region == "MX" || m_region == "US" || m_region == "GT" || m_region == "DO"))
        return '.';
    for (const char* comma : { "de", "fr", "es", "pt", "it", "nl", "da", "sv", "nb", "fi", "pl", "cs", "ru", "tr" }) {
        if (m_language == comma)
            return ',';
    }
    return '.';
}

bool NSLocale::usesMetricSystem() const
{
    // English without a region is taken as the United States', the application's own English.
    if (m_language == "en" && m_region.empty())
        return false;
    // An unknown region counts as metric, so plain "fr" gives true.
    return m_region != "US" && m_region != "LR" && m_region != "MM";
}

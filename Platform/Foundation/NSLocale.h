#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The person's languages and the way their region writes numbers and lengths. Languages are
// tags as browsers give them: a language code, then a region when known ("de-DE", "pt-BR", "fr").
class NSLocale {
public:
    // Most preferred first; empty until a backend sets it, which reads as English in the US.
    static const std::vector<std::string>& preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);

    // The desktop's languages: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
    // empty decides, as the C library's message lookup does; "C" and "POSIX" name no language.
    static std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& variable);
    // "de_DE.UTF-8@euro" gives "de-DE", "pt_br" "pt-BR", "fr" "fr"; "C", "POSIX" and anything
    // that is not a language give "".
    static std::string tagFromLocaleName(std::string_view name);

    // The locale of the first preferred language.
    static NSLocale currentLocale();

    explicit NSLocale(std::string tag);
    const std::string& languageCode() const { return m_language; }
    const std::string& regionCode() const { return m_region; }
    // "," in the languages that write decimal commas, "." in the others.
    char decimalSeparator() const;
    // Lengths in centimetres first everywhere but the few countries that measure in inches.
    bool usesMetricSystem() const;

private:
    std::string m_language;
    std::string m_region;
};

/*
 * Checks how locale names from the environment become language tags, and how a tag then decides
 * the decimal separator and the measuring system. The last test joins this to string formatting:
 * the preferred languages are shared state that localized formatting reads, so the test sets them
 * and clears them again.
 */
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSString.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(NSLocaleTests, LocaleNamesBecomeLanguageTags)
{
    // The codeset after the dot and the modifier after the @ are dropped, and the region is put in
    // capitals: "pt_br" gives "pt-BR". A script between language and region leaves just the
    // language.
    const std::pair<const char*, const char*> cases[] = {
        { "de_DE.UTF-8", "de-DE" }, { "pt_br", "pt-BR" }, { "fr", "fr" }, { "es_ES.UTF-8@euro", "es-ES" },
        { "en-GB", "en-GB" }, { "zh-Hant-TW", "zh" }, { "C", "" }, { "POSIX", "" }, { "C.UTF-8", "" }, { "", "" },
        { "d3_DE", "" }, { "english", "" },
    };
    for (const auto& [name, tag] : cases)
        EXPECT_EQ(NSLocale::tagFromLocaleName(name), tag) << name;
}

TEST(NSLocaleTests, TheDesktopLanguageFollowsLcAllThenLcMessagesThenLang)
{
    using Environment = std::map<std::string, std::string>;
    // An empty LC_ALL counts as unset and LANG decides, but LC_ALL=C is a real choice: it hides
    // pt_BR and yields no language.
    const std::pair<Environment, std::vector<std::string>> cases[] = {
        { { { "LANG", "fr_FR.UTF-8" } }, { "fr-FR" } },
        { { { "LANG", "fr_FR.UTF-8" }, { "LC_MESSAGES", "de_AT.UTF-8" } }, { "de-AT" } },
        { { { "LANG", "fr_FR.UTF-8" }, { "LC_MESSAGES", "de_AT.UTF-8" }, { "LC_ALL", "es_ES.UTF-8" } }, { "es-ES" } },
        { { { "LANG", "fr_FR.UTF-8" }, { "LC_ALL", "" } }, { "fr-FR" } },
        { { { "LANG", "pt_BR.UTF-8" }, { "LC_ALL", "C" } }, {} },
        { {}, {} },
    };
    for (const auto& [environment, languages] : cases) {
        // Null stands for an unset variable, as with getenv, which keeps it distinct from one set
        // to "".
        auto variable = [&environment](const char* name) -> const char* {
            auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(NSLocale::languagesFromEnvironment(variable), languages);
    }
}

TEST(NSLocaleTests, RegionsWriteTheirOwnDecimalsAndLengths)
{
    const struct {
        const char* tag;
        char separator;
        bool metric;
    } cases[] = {
        { "en", '.', false }, { "en-US", '.', false }, { "en-GB", '.', true }, { "de", ',', true },
        { "fr-CA", ',', true }, { "es-MX", '.', true }, { "es-ES", ',', true }, { "pt-BR", ',', true },
    };
    for (const auto& entry : cases) {
        NSLocale locale(entry.tag);
        EXPECT_EQ(locale.decimalSeparator(), entry.separator) << entry.tag;
        EXPECT_EQ(locale.usesMetricSystem(), entry.metric) << entry.tag;
    }
}

TEST(NSLocaleTests, LocalizedFormatsUseTheRegionsDecimalsButTheOthersDoNot)
{
    NSLocale::setPreferredLanguages({ "de-DE" });
    // The comma replaces the point only in the converted number; the points in the format itself
    // and in the "a.b" argument stay.
    EXPECT_EQ(NSString::localizedStringWithFormat("Index %.2f, %i. %@", 1.2345, 7, "a.b"), "Index 1,23, 7. a.b");
    EXPECT_EQ(NSString::stringWithFormat("%.2f", 1.2345), "1.23");
    NSLocale::setPreferredLanguages({});
    EXPECT_EQ(NSString::localizedStringWithFormat("%.2f", 1.2345), "1.23");
}

}

/*
 * Builds a small bundle in a temporary folder and checks which language folder a text or a file is
 * taken from as the preferred languages change. Log messages are gathered through a hook, so a
 * test can compare everything that was reported. The hook and the preferred languages outlive a
 * single test, so the fixture resets both when the test ends.
 */
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSLog.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A bundle with English, German, British English and a French table that cannot be read.
class NSBundleLocalizationTests : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "en", "de", "en-GB", "fr" })
            std::filesystem::create_directory(m_folder.file(std::string(name) + ".lproj"));
        TemporaryFolder::write(m_folder.file("en.lproj/Localizable.strings"), "\"Back\" = \"Back\";\n\"Home\" = \"Home\";\n\"21 in\" = \"21 in\";\n");
        TemporaryFolder::write(m_folder.file("de.lproj/Localizable.strings"), "\"Back\" = \"Zurück\";\n\"21 in\" = \"53 cm\";\n");
        TemporaryFolder::write(m_folder.file("en-GB.lproj/Localizable.strings"), "\"21 in\" = \"53 cm (21 in)\";\n");
        TemporaryFolder::write(m_folder.file("fr.lproj/Localizable.strings"), "\"Back\" = \"Retour\"\n");
        // Only German has its own content.db; the copy beside the language folders serves the
        // other languages.
        TemporaryFolder::write(m_folder.file("de.lproj/content.db"), "de");
        TemporaryFolder::write(m_folder.file("content.db"), "en");
        m_bundle.setResourcePath(m_folder.path());
        // The hook captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        NSLogSetHook([this](std::string_view message) { m_log += std::string(message) + "\n"; });
    }
    void TearDown() override
    {
        NSLogSetHook({});
        NSLocale::setPreferredLanguages({});
    }

    std::string text(std::vector<std::string> languages, const std::string& key)
    {
        NSLocale::setPreferredLanguages(std::move(languages));
        return m_bundle.localizedStringForKey(key);
    }

    TemporaryFolder m_folder;
    NSBundle m_bundle;
    std::string m_log;
};

TEST_F(NSBundleLocalizationTests, ThePersonsFirstLanguageTheBundleHasWinsAndEnglishFillsItsGaps)
{
    // The list is sorted by name, and \"fr\" is in it although its table cannot be read: the
    // folder is what counts.
    EXPECT_EQ(m_bundle.localizations(), (std::vector<std::string> { "de", "en", "en-GB", "fr" }));
    // A region falls back to its language (\"de-AT\" to \"de\"), and a language the bundle lacks
    // is skipped (\"it\", then \"de\"). German has no \"Home\", so English gives it; a key found
    // nowhere is returned itself. \"en-AU\" takes the plain English text, not the British one.
    const struct {
        std::vector<std::string> languages;
        const char* key;
        const char* text;
    } cases[] = {
        { { "de-AT" }, "Back", "Zurück" },
        { { "it", "de" }, "Back", "Zurück" },
        { { "de" }, "Home", "Home" },
        { { "de" }, "Unknown", "Unknown" },
        { {}, "21 in", "21 in" },
        { { "en-US" }, "21 in", "21 in" },
        { { "en-GB" }, "21 in", "53 cm (21 in)" },
        { { "en-AU" }, "21 in", "21 in" },
        { { "ja" }, "Back", "Back" },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(text(entry.languages, entry.key), entry.text) << entry.languages.size() << " " << entry.key;
}

TEST_F(NSBundleLocalizationTests, AnUnreadableTableIsReportedOnceAndPassedOver)
{
    // \"Back\" does stand in the French table, yet the English text is shown: nothing read before
    // the error is used. The second lookup must not report the table again, so the log holds one
    // line.
    EXPECT_EQ(text({ "fr" }, "Back"), "Back");
    EXPECT_EQ(text({ "fr" }, "Home"), "Home");
    EXPECT_EQ(m_log, m_folder.file("fr.lproj/Localizable.strings") + ": line 2: expected ';' (its texts are shown in English)\n");
}

TEST_F(NSBundleLocalizationTests, LocalizedFilesComeFromTheLanguagesFolderElseTheBundle)
{
    NSLocale::setPreferredLanguages({ "de" });
    EXPECT_EQ(m_bundle.pathForLocalizedResource("content.db"), m_folder.file("de.lproj/content.db"));
    // The French folder exists but holds no content.db, so the bundle's own copy is used.
    NSLocale::setPreferredLanguages({ "fr" });
    EXPECT_EQ(m_bundle.pathForLocalizedResource("content.db"), m_folder.file("content.db"));
}

}

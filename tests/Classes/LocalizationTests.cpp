// Every language's table of the application's texts: complete against English, keeping the
// conversions of the formats they translate, and chosen by --language.
#include "Classes/PictureGallery.h"
#include "Platform/Foundation/NSStringsTable.h"
#include "VisionScience/arrangement/ConfusionAxis.h"

#include "tests/Classes/ApplicationScriptRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::string resources = std::string(KESTROVA_SOURCE_DIR) + "/resources";

std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

NSStringsTable table(const std::string& localization)
{
    std::string error;
    auto read = NSStringsTable::read(resources + "/" + localization + ".lproj/Localizable.strings", error);
    EXPECT_TRUE(read) << error;
    return read ? *read : NSStringsTable();
}

std::vector<std::string> localizations()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(resources)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".lproj"))
            names.push_back(name.substr(0, name.size() - 6));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The printf conversions of a format, in order ("%i", "%.2f", "%@"), which a translation must keep.
std::vector<std::string> conversions(const std::string& format)
{
    static const std::regex conversion("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z@%]");
    std::vector<std::string> found;
    for (std::sregex_iterator it(format.begin(), format.end(), conversion), end; it != end; ++it)
        found.push_back(it->str());
    return found;
}

std::string xmlUnescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = { { "&#160;", "\u00a0" }, { "&#10;", "\n" }, { "&quot;", "\"" },
        { "&apos;", "'" }, { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" } };
    for (const auto& [entity, character] : entities) {
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// What the application shows in English: the texts its layouts set and the texts its code looks up.
std::set<std::string> englishTextsInUse()
{
    std::set<std::string> texts;
    static const std::regex layoutText("\\s(text|[a-zA-Z]*[tT]itle|accessibilityLabel)=\"([^\"]*)\"");
    for (const auto& entry : std::filesystem::directory_iterator(resources + "/layouts")) {
        std::string layout = contents(entry.path());
        for (std::sregex_iterator it(layout.begin(), layout.end(), layoutText), end; it != end; ++it) {
            if (!std::string((*it)[1]).ends_with("Color"))
                texts.insert(xmlUnescaped((*it)[2]));
        }
    }
    static const std::regex lookedUp("NSLocalizedString\\(\"((\\\\.|[^\"\\\\])*)\"\\)");
    for (const char* folder : { "Classes", "KWLibrary", "Platform/UIKit" }) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KESTROVA_SOURCE_DIR) + "/" + folder)) {
            std::string source = contents(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), lookedUp), end; it != end; ++it)
                texts.insert((*it)[1]);
        }
    }
    for (const PictureGallery* gallery : { &visionIllusionGallery, &colorTestGallery }) {
        texts.insert(gallery->titleFormat);
        texts.insert(gallery->typeTitles.begin(), gallery->typeTitles.end());
    }
    using vision::arrangement::ConfusionAxis;
    for (ConfusionAxis axis : { ConfusionAxis::None, ConfusionAxis::Protan, ConfusionAxis::Deutan, ConfusionAxis::Tritan })
        texts.insert(vision::arrangement::confusionAxisName(axis));
    return texts;
}

TEST(Localization, EveryLanguageHasEveryEnglishTextWithItsConversions)
{
    EXPECT_EQ(localizations(), (std::vector<std::string> { "de", "en", "en-GB", "es", "fr", "pt" }));
    NSStringsTable english = table("en");
    for (const auto& [key, value] : english.entries())
        EXPECT_EQ(value, key) << "English is keyed by its own texts";
    for (const std::string& localization : localizations()) {
        SCOPED_TRACE(localization);
        NSStringsTable translated = table(localization);
        // A regional table only holds what differs from its language's.
        bool regional = localization.find('-') != std::string::npos;
        for (const auto& [key, value] : english.entries()) {
            const std::string* text = translated.find(key);
            if (!regional) {
                EXPECT_TRUE(text) << "no translation of \"" << key << "\"";
            }
            if (text) {
                EXPECT_EQ(conversions(*text), conversions(key)) << "\"" << key << "\" = \"" << *text << "\"";
            }
        }
        for (const auto& [key, value] : translated.entries())
            EXPECT_TRUE(english.find(key)) << "\"" << key << "\" is no English text";
    }
}

TEST(Localization, EveryTextTheApplicationShowsHasAnEnglishEntry)
{
    NSStringsTable english = table("en");
    for (const std::string& text : englishTextsInUse())
        EXPECT_TRUE(english.find(text)) << "en.lproj lacks \"" << text << "\"";
}

TEST(Localization, TheLanguageOptionShowsTheScreensInThatLanguage)
{
    ApplicationScriptRun german = runApplicationScript("tree\ntap \"Sehtafel\"\nwait 0.6\nstack\ntree\n", {}, { "--language", "de" });
    ASSERT_EQ(german.process.exitStatus, 0) << german.process.errors;
    ASSERT_EQ(german.trees.size(), 2u);
    std::string home = german.trees[0].dump();
    EXPECT_NE(home.find("Optische Täuschungen"), std::string::npos) << home;
    EXPECT_EQ(home.find("Vision Illusion"), std::string::npos) << home;
    EXPECT_NE(german.stacks.at(0).dump().find("EyeChartViewController"), std::string::npos) << german.stacks.at(0).dump();
    EXPECT_NE(german.trees[1].dump().find("Eine Screening-Hilfe, keine Diagnose."), std::string::npos) << german.trees[1].dump();

    ApplicationScriptRun english = runApplicationScript("tree\n");
    ASSERT_EQ(english.trees.size(), 1u);
    EXPECT_NE(english.trees[0].dump().find("Vision Illusion"), std::string::npos);
}

}

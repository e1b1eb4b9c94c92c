// Every language's table of the application's texts: complete against English, keeping the
// conversions of the formats they translate, and chosen by --language.
#include "Classes/CheckupPlateViewController.h"
#include "Classes/PictureBrowserViewController.h"
#include "Classes/PictureGallery.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSStringsTable.h"
#include "VisionScience/arrangement/ConfusionAxis.h"

#include "tests/Classes/ApplicationScriptRun.h"
#include "tests/Classes/CheckupScriptSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// KESTROVA_SOURCE_DIR has to be a string literal supplied by the build; with it the tests read the
// tables, layouts and sources straight from the source tree.
const std::string resources = std::string(KESTROVA_SOURCE_DIR) + "/resources";

// The binary mode keeps line endings as they are on disk. A path that cannot be opened gives an
// empty string and no failure, so a scan over it finds no texts.
std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A table that cannot be read records a failure and comes back empty, so the calling test carries
// on and its lookups find nothing. The message reads the error when the expectation has failed,
// which is when there is an error to read.
NSStringsTable table(const std::string& localization)
{
    auto read = NSStringsTable::read(resources + "/" + localization + ".lproj/Localizable.strings");
    EXPECT_TRUE(read) << read.error();
    return read ? *read : NSStringsTable();
}

// The languages come from the folder names: "pt.lproj" loses its last six characters and becomes
// "pt". This also runs when the parameters of LocalizedScreens are generated, before a test body
// starts.
std::vector<std::string> localizations()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(resources)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".lproj"))
            names.push_back(name.substr(0, name.size() - 6));
    }
    // A directory iterator promises no order, while the list is compared with a fixed one and sets
    // the order of the parameterised tests.
    std::sort(names.begin(), names.end());
    return names;
}

// The printf conversions of a format, in order ("%i", "%.2f", "%@"), which a translation must keep.
std::vector<std::string> conversions(const std::string& format)
{
    // The pattern takes flags, a width, a precision and one closing letter, "@" or "%". "%%"
    // therefore counts as a conversion too, so a translation must keep a literal percent sign as
    // well. "%i/%i" gives { "%i", "%i" }, and a translation that swaps "%@" and "%i" differs
    // because the order is compared.
    static const std::regex conversion("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z@%]");
    std::vector<std::string> found;
    for (std::sregex_iterator it(format.begin(), format.end(), conversion), end; it != end; ++it)
        found.push_back(it->str());
    return found;
}

std::string xmlUnescaped(std::string text)
{
    // "&amp;" has to stay last. In "&amp;lt;" the search for "&lt;" finds nothing and the last
    // step leaves "&lt;", the text that was meant; decoding "&amp;" first would turn it into "<".
    const std::pair<const char*, const char*> entities[] = { { "&#160;", "\u00a0" }, { "&#10;", "\n" }, { "&quot;", "\"" },
        { "&apos;", "'" }, { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" } };
    for (const auto& [entity, character] : entities) {
        // The search starts from the beginning after each replacement. It ends because a character
        // is shorter than its entity, so the text shrinks with each pass.
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// A C++ literal's text: its \" and \n as the characters they stand for.
std::string cUnescaped(std::string text)
{
    const std::pair<const char*, const char*> escapes[] = { { "\\\"", "\"" }, { "\\n", "\n" } };
    for (const auto& [escape, character] : escapes) {
        for (std::size_t at; (at = text.find(escape)) != std::string::npos;)
            text.replace(at, std::string(escape).size(), character);
    }
    return text;
}

// What the application shows in English: the texts its layouts set and the texts its code looks up.
std::set<std::string> englishTextsInUse()
{
    std::set<std::string> texts;
    // The leading white space makes the pattern match whole attribute names: "text",
    // "accessibilityLabel" or a name ending in "title" or "Title". Group 1 is the name and group 2
    // the value, still with its XML entities, so it is unescaped before it is compared with a
    // table.
    static const std::regex layoutText("\\s(text|[a-zA-Z]*[tT]itle|accessibilityLabel)=\"([^\"]*)\"");
    for (const auto& entry : std::filesystem::directory_iterator(resources + "/layouts")) {
        std::string layout = contents(entry.path());
        for (std::sregex_iterator it(layout.begin(), layout.end(), layoutText), end; it != end; ++it) {
            if (!std::string((*it)[1]).ends_with("Color"))
                texts.insert(xmlUnescaped((*it)[2]));
        }
    }
    // A backslash is taken together with the character after it, so an escaped quote does not end
    // the literal. The call must hold one literal and nothing else; a lookup through a variable or
    // a constant does not match.
    static const std::regex lookedUp("NSLocalizedString\\(\"((\\\\.|[^\"\\\\])*)\"\\)");
    // The iteration does not go down into subfolders, so a new folder with lookups in it has to be
    // added to this list.
    for (const char* folder : { "Classes", "KWLibrary", "Platform/UIKit" }) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KESTROVA_SOURCE_DIR) + "/" + folder)) {
            std::string source = contents(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), lookedUp), end; it != end; ++it)
                texts.insert(cUnescaped((*it)[1]));
        }
    }
    // From here on the texts are held in constants, arrays and gallery descriptions, where the
    // pattern for literals cannot find them. Another text kept that way must be inserted by hand,
    // or its missing entry goes unnoticed.
    texts.insert(PictureBrowserViewController::hintText);
    texts.insert(std::begin(CheckupPlateViewController::padAnswers), std::end(CheckupPlateViewController::padAnswers));
    for (const PictureGallery* gallery : { &visionIllusionGallery, &colorTestGallery }) {
        texts.insert(gallery->titleFormat);
        texts.insert(gallery->typeTitles.begin(), gallery->typeTitles.end());
    }
    using vision::arrangement::ConfusionAxis;
    // The axes are written out, so a value added to the enumeration needs adding here before its
    // name is checked.
    for (ConfusionAxis axis : { ConfusionAxis::None, ConfusionAxis::Protan, ConfusionAxis::Deutan, ConfusionAxis::Tritan })
        texts.insert(vision::arrangement::confusionAxisName(axis));
    return texts;
}

TEST(Localization, EveryLanguageHasEveryEnglishTextWithItsConversions)
{
    // The fixed list makes a folder that was added or lost show up as a failure, since the loops
    // below run over whatever folders exist.
    EXPECT_EQ(localizations(), (std::vector<std::string> { "de", "en", "es", "fr", "pt" }));
    NSStringsTable english = table("en");
    // Since each English value equals its key, an English text can serve as the lookup key in the
    // other tables. translatedTaps and collectUntranslatedTexts depend on this.
    for (const auto& [key, value] : english.entries())
        EXPECT_EQ(value, key) << "English is keyed by its own texts";
    for (const std::string& localization : localizations()) {
        SCOPED_TRACE(localization);
        NSStringsTable translated = table(localization);
        // A regional table only holds what differs from its language's.
        bool regional = localization.find('-') != std::string::npos;
        // The tables are compared in both directions: this loop finds missing translations and
        // changed conversions, the second one finds keys that English no longer has.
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

// The previous test compares the tables with each other, this one compares English with the
// sources. Together they carry a text found in the code through to each full language table. An
// English entry that nothing uses is not reported.
TEST(Localization, EveryTextTheApplicationShowsHasAnEnglishEntry)
{
    NSStringsTable english = table("en");
    for (const std::string& text : englishTextsInUse())
        EXPECT_TRUE(english.find(text)) << "en.lproj lacks \"" << text << "\"";
}

// Every screen, with a tree of its views after each visit. Taps name the English texts, which
// each language's run translates.
constexpr const char* everyScreen = R"(tree
tap "About"
wait 0.6
tree
key escape
wait 0.6
tap "Eye Chart"
wait 0.6
tree
key escape
wait 0.6
tree
tap "Calibrate for true size"
wait 0.6
tree
tap "Cancel"
wait 0.6
key escape
wait 0.6
tap "Color Test"
wait 0.6
tree
tap 160 240
tap 160 240
wait 1.2
tree
tap "List"
wait 0.6
tree
tap "Back"
wait 0.6
key escape
wait 0.6
tap "Color IQ"
wait 0.6
tree
tap "Result"
wait 0.6
tree
key escape
wait 0.6
key escape
wait 0.6
tap "Vision Illusion"
wait 0.6
tree
tap 160 240
tap 160 240
wait 1.2
tree
tap "List"
wait 0.6
tree
)";
// The names stand in the order of the thirteen tree commands above. A tree added to the script
// needs a name at the same position, or the size check in EveryScreenShowsItsTextsWhole fails.
constexpr const char* everyScreenNames[] = { "home", "About", "eye chart instructions", "eye chart", "card calibration", "plate", "plate's answer",
    "plates' index", "colour ordering", "its result", "illusion", "illusion's explanation", "illusions' index" };

// Quoted tap labels are replaced by the language's text, while "tap 160 240" has no quotes and
// passes unchanged. Matches come from the original script and go to a separate string, so a result
// is not translated again: in German "Home" becomes "Start", which is itself an English key. A
// label without a translation is kept.
std::string translatedTaps(const std::string& script, const std::string& localization)
{
    NSStringsTable translated = table(localization);
    static const std::regex tapText("tap \"([^\"]*)\"");
    std::string out;
    // Marks the end of the last match, so the waits and trees between two taps are copied as they
    // stand. The append after the loop adds what follows the final tap.
    auto last = script.cbegin();
    for (std::sregex_iterator it(script.begin(), script.end(), tapText), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        const std::string* text = translated.find((*it)[1]);
        out += "tap \"" + (text ? *text : std::string((*it)[1])) + "\"";
        last = (*it)[0].second;
    }
    out.append(last, script.cend());
    return out;
}

// The texts of the visible views that are shortened or cut off.
void collectCutTexts(const nlohmann::json& node, std::vector<std::string>& cut)
{
    // An invisible view ends the walk for its whole subtree, since its subviews cannot be seen
    // either. A node without these fields counts as visible.
    if (node.value("hidden", false) || node.value("alpha", 1.0) < 0.01)
        return;
    if (node.value("cut", false)) {
        const nlohmann::json& shown = node.contains("text") ? node["text"] : node["title"];
        cut.push_back(node.value("class", std::string()) + " \"" + (shown.is_string() ? shown.get<std::string>() : std::string()) + "\"");
    }
    if (node.contains("subviews")) {
        for (const nlohmann::json& subview : node["subviews"])
            collectCutTexts(subview, cut);
    }
}

// The failures are not fatal, so one run lists all cut texts of a screen.
void expectTextsWhole(const nlohmann::json& tree, const std::string& where)
{
    std::vector<std::string> cut;
    collectCutTexts(tree, cut);
    for (const std::string& text : cut)
        ADD_FAILURE() << where << ": " << text << " does not fit";
}

// The visible texts of a tree that are English entries of the strings tables which `translated`
// gives another text: texts set without the lookup.
void collectUntranslatedTexts(const nlohmann::json& node, const NSStringsTable& english, const NSStringsTable& translated,
    std::vector<std::string>& untranslated)
{
    if (node.value("hidden", false) || node.value("alpha", 1.0) < 0.01)
        return;
    // The shown string must equal an English key exactly, so a composed text such as "Color Test:
    // 1/10" is passed over here.
    for (const char* field : { "text", "title" }) {
        if (!node.contains(field) || !node[field].is_string())
            continue;
        std::string shown = node[field].get<std::string>();
        const std::string* translation = translated.find(shown);
        // A translation may itself read as some other English text ("Start" is German for Home).
        bool isSomeTranslation = std::any_of(translated.entries().begin(), translated.entries().end(),
            [&shown](const auto& entry) { return entry.second == shown; });
        // A word that is the same in both languages is accepted, and so is a text that serves as
        // the translation of another key. With English as the language nothing is reported,
        // because each translation equals its key.
        if (english.find(shown) && translation && *translation != shown && !isSomeTranslation)
            untranslated.push_back(node.value("class", std::string()) + " \"" + shown + "\"");
    }
    if (node.contains("subviews")) {
        for (const nlohmann::json& subview : node["subviews"])
            collectUntranslatedTexts(subview, english, translated, untranslated);
    }
}

// Every text of every tree whole and, outside English, none left in English.
void expectScreensLocalized(const std::vector<nlohmann::json>& trees, const std::string& localization, const std::string& where)
{
    NSStringsTable english = table("en");
    NSStringsTable translated = table(localization);
    for (std::size_t screen = 0; screen < trees.size(); ++screen) {
        // The number counts trees from 0 in the order of the script, so "screen 3" is the fourth
        // tree.
        std::string place = localization + ", " + where + " " + std::to_string(screen);
        expectTextsWhole(trees[screen], place);
        std::vector<std::string> untranslated;
        collectUntranslatedTexts(trees[screen], english, translated, untranslated);
        for (const std::string& text : untranslated)
            ADD_FAILURE() << place << ": " << text << " is shown in English";
    }
}

// The check-up with a known density: each screen up to the first letters, both eyes read as
// nothing, the plates each answered with nothing seen, the summary, then My Results holding the
// run with its plot, a result's detail and the question before deleting it. Without a density
// the check-up offers the calibration instead.
std::string checkupWalk()
{
    // One unreadable line is five taps, letters 0 to 4, and the last of them alone passes true.
    std::string cantReadLine;
    for (int letter = 0; letter < 5; ++letter)
        cantReadLine += checkupTap("Can't read", letter == 4);
    // Six trees are asked for before the colour part and four after it; with one for each plate
    // that makes the total the test asserts. The result is opened by position, so that step needs
    // no translation.
    return "tap \"Check-up\"\nwait 0.6\ntree\n" + checkupTap("Start", true) + "tree\n" + checkupTap("No", true) + "tree\n"
        + checkupTap("Continue", true) + "tree\n" + cantReadLine + "tree\n" + checkupTap("Continue", true) + cantReadLine + "tree\n"
        + colourPartSeeingNothing(true) + "tree\n" + checkupTap("Done", true) + checkupTap("Check-up", true) + checkupTap("My Results", true)
        + "tree\n" + "tap 160 190\nwait 0.6\ntree\n" + checkupTap("Delete") + "tree\n";
}

// The parameter is the name of a language folder, such as "de".
class LocalizedScreens : public testing::TestWithParam<std::string> { };

TEST_P(LocalizedScreens, EveryScreenShowsItsTextsWhole)
{
    const std::string& localization = GetParam();
    ApplicationScriptRun run = runApplicationScript(translatedTaps(everyScreen, localization), {}, { "--language", localization });
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    // Must stay fatal: the loop below indexes everyScreenNames by the tree's number.
    ASSERT_EQ(run.trees.size(), std::size(everyScreenNames));
    for (std::size_t screen = 0; screen < run.trees.size(); ++screen)
        expectTextsWhole(run.trees[screen], localization + ", " + everyScreenNames[screen]);
    // Adds the search for texts left in English, which the loop above does not make.
    expectScreensLocalized(run.trees, localization, "screen");

    // With a density the eye chart's screens give the distance instead of the offer to calibrate.
    ApplicationScriptRun measured = runApplicationScript(translatedTaps("tap \"Eye Chart\"\nwait 0.6\ntree\nkey escape\nwait 0.6\ntree\n", localization), {},
        { "--language", localization, "--ppi", "326" });
    ASSERT_EQ(measured.trees.size(), 2u) << measured.process.errors;
    for (const nlohmann::json& tree : measured.trees)
        expectTextsWhole(tree, localization + ", eye chart at 326 ppi");

    ApplicationScriptRun checkup = runApplicationScript(translatedTaps(checkupWalk(), localization), {}, { "--language", localization, "--ppi", "326" });
    ASSERT_EQ(checkup.process.exitStatus, 0) << checkup.process.errors;
    // Seven screens before the plates, one tree on each plate, the summary and three of My Results.
    ASSERT_EQ(checkup.trees.size(), 6 + nothingSeenAnswers().size() + 4);
    EXPECT_EQ(checkup.stacks.size(), 0u);
    expectScreensLocalized(checkup.trees, localization, "check-up screen");

    // The same first steps without --ppi reach the screen that offers the calibration, which the
    // walk with a density does not show.
    ApplicationScriptRun unmeasured = runApplicationScript(
        translatedTaps("tap \"Check-up\"\nwait 0.6\n" + checkupTap("Start", true) + checkupTap("No", true) + "tree\n", localization), {},
        { "--language", localization });
    ASSERT_EQ(unmeasured.trees.size(), 1u) << unmeasured.process.errors;
    expectScreensLocalized(unmeasured.trees, localization, "check-up without a density");
}

// A new folder gets its screens tested without a change here. GoogleTest accepts letters, digits
// and underscores in these names, so "pt-BR" would become "pt_BR".
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LocalizedScreens, testing::ValuesIn(localizations()), [](const testing::TestParamInfo<std::string>& parameter) {
    std::string name = parameter.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(Localization, TheLanguageOptionShowsTheScreensInThatLanguage)
{
    // The German label is written out instead of going through translatedTaps, so the tap itself
    // depends on the option having taken effect.
    ApplicationScriptRun german = runApplicationScript("tree\ntap \"Sehtafel\"\nwait 0.6\nstack\ntree\n", {}, { "--language", "de" });
    ASSERT_EQ(german.process.exitStatus, 0) << german.process.errors;
    ASSERT_EQ(german.trees.size(), 2u);
    std::string home = german.trees[0].dump();
    EXPECT_NE(home.find("Farbtafeln"), std::string::npos) << home;
    EXPECT_EQ(home.find("Vision Illusion"), std::string::npos) << home;
    EXPECT_NE(german.stacks.at(0).dump().find("EyeChartViewController"), std::string::npos) << german.stacks.at(0).dump();
    EXPECT_NE(german.trees[1].dump().find("Eine Screening-Hilfe, keine Diagnose."), std::string::npos) << german.trees[1].dump();

    ApplicationScriptRun english = runApplicationScript("tree\n");
    ASSERT_EQ(english.trees.size(), 1u);
    EXPECT_NE(english.trees[0].dump().find("Vision Illusion"), std::string::npos);
}

// Both figures are rounded from one length: 54 cm is 21.26 in and shows as 21, whereas 21 in
// turned back would be 53.34 cm and show as 53. Plain "en" is expected to put inches first, as
// "en-US" does.
TEST(Localization, LengthsComeInCentimetresFirstOutsideTheUnitedStates)
{
    const std::pair<const char*, const char*> cases[] = {
        { "en", "Hold at 21 in (54 cm)" }, { "en-US", "Hold at 21 in (54 cm)" }, { "en-GB", "Hold at 54 cm (21 in)" },
        { "de", "Abstand 54 cm (21 Zoll)" }, { "pt-BR", "Distância 54 cm (21 pol.)" }, { "fr", "Distance 54 cm (21 po)" },
    };
    for (const auto& [language, hint] : cases) {
        // The taps use the table of the bare language, since "pt-BR" and "en-GB" have no folder of
        // their own, while --language receives the full name that decides the order of the units.
        ApplicationScriptRun run = runApplicationScript(translatedTaps("tap \"Eye Chart\"\nwait 0.6\nkey escape\nwait 0.6\ntree\n", NSLocale(language).languageCode()),
            {}, { "--language", language, "--ppi", "326" });
        ASSERT_EQ(run.trees.size(), 1u) << run.process.errors;
        EXPECT_NE(run.trees[0].dump().find(hint), std::string::npos) << language << ": " << run.trees[0].dump();
    }
}

}

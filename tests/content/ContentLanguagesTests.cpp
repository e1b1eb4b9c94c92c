// The galleries' translated texts: every language has every text English has, keeps its numbers,
// and the numbers of a plate's text find their entry with placeholders.
#include "content/illusions/IllusionCatalogue.h"
#include "content/plates/PlateCatalogue.h"
#include "content/translations/ContentLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

using namespace content;

namespace {

// Every English text of both galleries, as the generator writes them.
std::vector<std::string> englishTexts()
{
    // Texts that occur more than once are kept, so a shared answer is simply checked again.
    std::vector<std::string> texts;
    for (const illusions::IllusionEntry& entry : illusions::illusionCatalogue()) {
        texts.emplace_back(entry.title);
        texts.emplace_back(entry.description);
    }
    for (const plates::Plate& plate : plates::allPlates()) {
        texts.push_back(plate.correctAnswer);
        texts.push_back(plate.description);
    }
    return texts;
}

// Sorting lets a translation move its numbers: "Step 3 of 7" and "7 steps, this is step 3" both
// give 3 and 7. The numbers stay text, so "10" sorts before "2", which does not matter because
// both sides sort alike, and "07" does not equal "7".
std::vector<std::string> sortedNumbers(const std::string& text)
{
    static const std::regex number("[0-9]+");
    std::vector<std::string> numbers;
    // The iterator points into the text, which must outlive the loop; the default-constructed one
    // marks the end.
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        numbers.push_back(it->str());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

TEST(ContentLanguages, EveryLanguageTranslatesEveryTextKeepingItsNumbers)
{
    static const std::vector<std::string> english = englishTexts();
    // Without this floor, empty catalogues would let the loops below pass with nothing checked.
    ASSERT_GT(english.size(), 150u);
    ASSERT_EQ(translations::contentLanguages().size(), 4u);
    for (const translations::ContentLanguage& language : translations::contentLanguages()) {
        SCOPED_TRACE(language.code);
        for (const std::string& text : english) {
            std::optional<std::string> translated = translations::translate(language, text);
            // Recording the failure and going on lists every missing text in one run, and keeps
            // the empty optional from being read below.
            if (!translated) {
                ADD_FAILURE() << "no translation of \"" << text << "\"";
                continue;
            }
            // A translation identical to the English counts as an untranslated copy.
            EXPECT_NE(*translated, text);
            EXPECT_EQ(sortedNumbers(*translated), sortedNumbers(text)) << *translated;
        }
    }
}

TEST(ContentLanguages, NumbersFillTheirPlaceholdersWhereTheTranslationPutsThem)
{
    // Placeholders number the figures of the English text from left to right, so 42, 2 and 4 in
    // the first case stand for {1}, {2} and {3}. A translation may use them in another order, as
    // the second entry does.
    static const translations::TextTranslation texts[] = {
        { "{1} (protan deficiency: {2}; deutan deficiency: {3})", "{1} (Protan: {2}; Deutan: {3})" },
        { "Step {1} of {2}", "{2} steps, this is step {1}" },
        { "Wait 20 seconds", "Warten Sie zwanzig Sekunden" },
        { "Wait {1} seconds", "Warten Sie {1} Sekunden" },
        { "Row {1}", "Zeile {2}" },
    };
    const translations::ContentLanguage language { "xx", texts };
    // An empty expected value means that the text must be reported as having no translation.
    struct Case {
        const char* english;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        { "42 (protan deficiency: 2; deutan deficiency: 4)", "42 (Protan: 2; Deutan: 4)" },
        { "Step 3 of 7", "7 steps, this is step 3" },
        // The text's own entry comes before the one with placeholders.
        { "Wait 20 seconds", "Warten Sie zwanzig Sekunden" },
        { "Wait 30 seconds", "Warten Sie 30 Sekunden" },
        // A translation that names a number the English text lacks is none.
        { "Row 2", std::nullopt },
        { "Step three of seven", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(translations::translate(language, c.english), c.expected) << c.english;

    std::vector<std::string> untranslated;
    // The first row translates in both fields and the second in neither: "Row 2" holds one number,
    // but its entry asks for a second.
    std::vector<RowTexts> rows = translations::translateRows(language, { { 1, "Step 1 of 2", "Wait 20 seconds" }, { 2, "Row 2", "Untranslated" } }, untranslated);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "2 steps, this is step 1");
    EXPECT_EQ(rows[0].description, "Warten Sie zwanzig Sekunden");
    // What has no translation stays English, and is named.
    EXPECT_EQ(rows[1].pk, 2);
    EXPECT_EQ(rows[1].text, "Row 2");
    // The list keeps the order of the rows, with a row's text before its description, and leaves
    // out what was translated.
    EXPECT_EQ(untranslated, (std::vector<std::string> { "Row 2", "Untranslated" }));
}

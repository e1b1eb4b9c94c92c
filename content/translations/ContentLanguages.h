#pragma once

#include "content/ContentRows.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The galleries' texts in the languages besides English: for each language a table from the
// English text to its translation, which the generator writes into the language's texts
// database. A number in an English text stands for any number: the table's entry writes it as
// {1}, {2}, ... in the order the numbers come, and its translation puts them where the
// language has them, so that one entry serves every plate that differs only in its numbers.
namespace content::translations {

struct TextTranslation {
    const char* english;
    const char* translated;
};

struct ContentLanguage {
    const char* code; // the name of its .lproj folder
    std::span<const TextTranslation> texts;
};

std::span<const ContentLanguage> contentLanguages();

// The text in the language: the entry for the text itself, else the entry for it with its
// numbers as placeholders; none when the table has neither.
std::optional<std::string> translate(const ContentLanguage& language, const std::string& english);

// Every row's texts in the language. A text without translation stays English and is added to
// `untranslated`, so that a change to an English text shows in the tests and in the generator's
// log without stopping the build.
std::vector<RowTexts> translateRows(const ContentLanguage& language, const std::vector<RowTexts>& english, std::vector<std::string>& untranslated);

}

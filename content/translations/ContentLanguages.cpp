/*
 * Looks up translations of English texts and applies them to whole rows. A text is first sought as
 * it stands, then with its digit runs turned into placeholders, whose numbers are put back into
 * the translation found. Rows keep their order and keys, and texts without a translation are
 * reported to the caller.
 */
#include "content/translations/ContentLanguages.h"

#include "content/translations/LanguageTexts.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace content::translations {

namespace {

const TextTranslation* find(const ContentLanguage& language, const std::string& english)
{
    for (const TextTranslation& entry : language.texts) {
        if (english == entry.english)
            return &entry;
    }
    return nullptr;
}

bool isDigit(char c)
{
    // The cast matters because isdigit is undefined for negative values, which bytes of accented
    // UTF-8 letters can be where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The text with each run of digits replaced by {1}, {2}, ..., and the runs in order.
std::string withPlaceholders(const std::string& text, std::vector<std::string>& numbers)
{
    std::string pattern;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            pattern += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        // "Plate 12 of 30" becomes "Plate {1} of {2}" with the runs "12" and "30"; a decimal such
        // as 2.5 counts as two runs. The list must start empty, because its size numbers the
        // placeholders.
        numbers.push_back(text.substr(i, end - i));
        pattern += "{" + std::to_string(numbers.size()) + "}";
        i = end;
    }
    return pattern;
}

// The translation with its placeholders replaced by the numbers; none when it names a number
// the English text does not have.
std::optional<std::string> filledIn(const char* translation, const std::vector<std::string>& numbers)
{
    std::string text;
    for (const char* c = translation; *c;) {
        const char* close = *c == '{' ? std::strchr(c, '}') : nullptr;
        if (!close) {
            text += *c++;
            continue;
        }
        // atoi stops at the closing brace and gives 0 for a name that is not a number, which the
        // range check rejects. Placeholders may come in any order or repeat.
        std::size_t index = static_cast<std::size_t>(std::atoi(c + 1));
        if (index < 1 || index > numbers.size())
            return std::nullopt;
        text += numbers[index - 1];
        c = close + 1;
    }
    return text;
}

}

std::span<const ContentLanguage> contentLanguages()
{
    static const ContentLanguage languages[] = {
        { "de", germanTexts() },
        { "es", spanishTexts() },
        { "fr", frenchTexts() },
        { "pt", portugueseTexts() },
    };
    return languages;
}

std::optional<std::string> translate(const ContentLanguage& language, const std::string& english)
{
    // The exact entry comes first, so one particular number can have wording of its own.
    if (const TextTranslation* entry = find(language, english))
        return std::string(entry->translated);
    std::vector<std::string> numbers;
    const TextTranslation* entry = find(language, withPlaceholders(english, numbers));
    if (!entry || numbers.empty())
        return std::nullopt;
    return filledIn(entry->translated, numbers);
}

std::vector<RowTexts> translateRows(const ContentLanguage& language, const std::vector<RowTexts>& english, std::vector<std::string>& untranslated)
{
    std::vector<RowTexts> translated;
    for (const RowTexts& row : english) {
        RowTexts& added = translated.emplace_back();
        added.pk = row.pk;
        // The text goes before the description, which also sets their order in the untranslated
        // list; a text missing in several rows is listed each time.
        for (auto [from, to] : { std::pair { &row.text, &added.text }, std::pair { &row.description, &added.description } }) {
            std::optional<std::string> text = translate(language, *from);
            if (!text)
                untranslated.push_back(*from);
            *to = text ? std::move(*text) : *from;
        }
    }
    return translated;
}

}

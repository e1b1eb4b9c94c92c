#pragma once

#include "content/translations/ContentLanguages.h"

// Each language's table, in a file of its own so that a translator works on one file.
namespace content::translations {

std::span<const TextTranslation> germanTexts();
std::span<const TextTranslation> frenchTexts();
std::span<const TextTranslation> spanishTexts();
std::span<const TextTranslation> portugueseTexts();

}

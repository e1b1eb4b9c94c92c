#pragma once

#include "content/ContentRows.h"

#include <optional>
#include <string>
#include <vector>

// A row of a fixture's content database. A fixture may give what the generator never writes, as
// a damaged file has it: a missing text is NULL, and an image of no bytes is an empty blob (no
// image at all is NULL, as the generator writes it).
struct FixtureContentRow {
    int pk;
    int type;
    std::optional<std::string> text; // TITLE or CORRECT_ANSWER
    std::optional<std::string> description;
    std::optional<content::PngBytes> image;
    content::PngBytes icon;
};

// Writes the content database at `path` with the generator's own writer, then damages it as the
// rows say; throws when it cannot.
void writeFixtureContentDatabase(const std::string& path, const std::vector<FixtureContentRow>& illusions,
    const std::vector<FixtureContentRow>& plates);

// Runs SQL on the database file at `path`, for a fixture that damages what the writer wrote;
// throws when it cannot.
void runFixtureSQL(const std::string& path, const std::string& sql);

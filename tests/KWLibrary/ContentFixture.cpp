/*
 * Keeps two fixed sets of rows and writes them to a database file in one of three shapes, so the
 * tests that read it can count on known keys, types and gaps. Two helpers serve the same tests:
 * one counts the statements still live on a connection, the other escapes text for a regular
 * expression.
 */
#include "tests/KWLibrary/ContentFixture.h"

#include "ContentSchema/ContentSchema.h"
#include "tests/support/FixtureContentDatabase.h"

#include <string_view>

namespace {

content::PngBytes bytes(std::initializer_list<unsigned char> values)
{
    return content::PngBytes(values);
}

// Odd values on purpose (an empty picture, NULL texts), which the generator never writes.
const std::vector<FixtureContentRow> illusions {
    { 1, 3, "Café wall", "Parallel lines look tilted.", bytes({ 0x01 }), bytes({ 0x11 }) },
    { 2, 1, "Grey squares", "Two equal greys.", bytes({ 0x02, 0x02 }), bytes({ 0x12 }) },
    { 3, 2, "Arrows", std::nullopt, bytes({ 0x03, 0x03, 0x03 }), bytes({ 0x13 }) },
    { 4, 1, "Rings", "Still rings seem to turn.", std::nullopt, bytes({ 0x14 }) },
};
const std::vector<FixtureContentRow> plates {
    { 10, 5, "12", "A twelve in dots.", bytes({ 0x0A, 0x0B, 0x0C }), bytes({ 0x1A }) },
    { 11, 4, std::nullopt, "Nothing to see.", bytes({}), bytes({ 0x1B }) },
    { 12, 1, "74", "A grid plate.", bytes({ 0x0C }), bytes({ 0x1C }) },
};

} // namespace

void writeDatabase(const std::string& path, FixtureContent which)
{
    switch (which) {
    case FixtureContent::BothTables:
        writeFixtureContentDatabase(path, illusions, plates);
        break;
    case FixtureContent::EmptyTables:
        writeFixtureContentDatabase(path, {}, {});
        break;
    case FixtureContent::IllusionsOnly:
        writeFixtureContentDatabase(path, illusions, {});
        // The writer has just made both tables, so the plates' table, which got no rows, is
        // dropped again by SQL to leave it missing rather than empty.
        runFixtureSQL(path, std::string("DROP TABLE ") + ContentSchema::colorTestImages.name);
        break;
    }
}

int liveStatementCount(sqlite3* database)
{
    int count = 0;
    // A null statement asks SQLite for the first one on the connection, and each statement leads
    // to the next until null. Nothing is stepped or finalized on the way.
    for (sqlite3_stmt* statement = sqlite3_next_stmt(database, nullptr); statement; statement = sqlite3_next_stmt(database, statement))
        ++count;
    return count;
}

std::string literally(const std::string& text)
{
    std::string pattern;
    for (char character : text) {
        // Each character with a meaning in a regular expression gets a backslash, so "a.b" becomes
        // "a\.b".
        if (std::string_view("\\^$.|?*+()[]{}").find(character) != std::string_view::npos)
            pattern += '\\';
        pattern += character;
    }
    return pattern;
}

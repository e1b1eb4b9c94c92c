#include "tests/KWLibrary/ContentFixture.h"

#include "ContentSchema/ContentSchema.h"

#include <stdexcept>

void writeDatabase(const std::string& path, const std::string& script)
{
    sqlite3* database = nullptr;
    char* error = nullptr;
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK || sqlite3_exec(database, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(database);
        sqlite3_free(error);
        sqlite3_close(database);
        throw std::runtime_error("cannot write the fixture database: " + message);
    }
    sqlite3_close(database);
}

namespace {

const std::string illusionsTable = ContentSchema::createTableStatement(ContentSchema::visionIllusionImages);
const std::string platesTable = ContentSchema::createTableStatement(ContentSchema::colorTestImages);
// Odd values on purpose (an empty picture, NULL texts), which the generator never writes.
const std::string illusionRows = "INSERT INTO " + ContentSchema::rowInsertTarget(ContentSchema::visionIllusionImages) + " VALUES "
    "(1, X'01', X'11', 3, 'Café wall', 'Parallel lines look tilted.'), "
    "(2, X'0202', X'12', 1, 'Grey squares', 'Two equal greys.'), "
    "(3, X'030303', X'13', 2, 'Arrows', NULL), "
    "(4, NULL, X'14', 1, 'Rings', 'Still rings seem to turn.');";
const std::string plateRows = "INSERT INTO " + ContentSchema::rowInsertTarget(ContentSchema::colorTestImages) + " VALUES "
    "(10, X'0A0B0C', X'1A', 5, '12', 'A twelve in dots.'), "
    "(11, X'', X'1B', 4, NULL, 'Nothing to see.'), "
    "(12, X'0C', X'1C', 1, '74', 'A grid plate.');";

} // namespace

const std::string kBothTablesScript = illusionsTable + platesTable + illusionRows + plateRows;

const std::string kEmptyTablesScript = illusionsTable + platesTable;

const std::string kIllusionsOnlyScript = illusionsTable + illusionRows;

int liveStatementCount(sqlite3* database)
{
    int count = 0;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(database, nullptr); statement; statement = sqlite3_next_stmt(database, statement))
        ++count;
    return count;
}

std::string literally(const std::string& text)
{
    std::string pattern;
    for (char character : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(character) != std::string_view::npos)
            pattern += '\\';
        pattern += character;
    }
    return pattern;
}

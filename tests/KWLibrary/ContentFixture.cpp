#include "tests/KWLibrary/ContentFixture.h"

#include <stdexcept>

void writeDatabase(const std::string& path, const char* script)
{
    sqlite3* database = nullptr;
    char* error = nullptr;
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK || sqlite3_exec(database, script, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(database);
        sqlite3_free(error);
        sqlite3_close(database);
        throw std::runtime_error("cannot write the fixture database: " + message);
    }
    sqlite3_close(database);
}

namespace {

#define KW_ILLUSIONS_TABLE \
    "CREATE TABLE VISION_ILLUSION_IMAGES (PK INTEGER PRIMARY KEY, IMAGE BLOB, IMAGE_ICON BLOB, TYPE INTEGER, TITLE TEXT, DESCRIPTION TEXT);"
#define KW_PLATES_TABLE \
    "CREATE TABLE COLOR_TEST_IMAGES (PK INTEGER PRIMARY KEY, IMAGE BLOB, IMAGE_ICON BLOB, TYPE INTEGER, CORRECT_ANSWER TEXT, DESCRIPTION TEXT);"
#define KW_ILLUSION_ROWS \
    "INSERT INTO VISION_ILLUSION_IMAGES VALUES (1, X'01', X'11', 3, 'Café wall', 'Parallel lines look tilted.');" \
    "INSERT INTO VISION_ILLUSION_IMAGES VALUES (2, X'0202', X'12', 1, 'Grey squares', 'Two equal greys.');" \
    "INSERT INTO VISION_ILLUSION_IMAGES VALUES (3, X'030303', X'13', 2, 'Arrows', NULL);" \
    "INSERT INTO VISION_ILLUSION_IMAGES VALUES (4, NULL, X'14', 1, 'Rings', 'Still rings seem to turn.');"

} // namespace

const char* const kBothTablesScript = KW_ILLUSIONS_TABLE KW_PLATES_TABLE KW_ILLUSION_ROWS
    "INSERT INTO COLOR_TEST_IMAGES VALUES (10, X'0A0B0C', X'1A', 5, '12', 'A twelve in dots.');"
    "INSERT INTO COLOR_TEST_IMAGES VALUES (11, X'', X'1B', 4, NULL, 'Nothing to see.');"
    "INSERT INTO COLOR_TEST_IMAGES VALUES (12, X'0C', X'1C', 1, '74', 'A grid plate.');";

const char* const kEmptyTablesScript = KW_ILLUSIONS_TABLE KW_PLATES_TABLE;

const char* const kIllusionsOnlyScript = KW_ILLUSIONS_TABLE KW_ILLUSION_ROWS;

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

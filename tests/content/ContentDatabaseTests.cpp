/*
 * Writes small content databases into a temporary folder and reads them back through SQLite
 * itself, so the checks rest on the stored file and not on the writer's own view of it. The sample
 * rows are shared by the tests, and their odd values are chosen to reach the edge cases of the
 * columns. The tests cover the stored values, byte-for-byte repeatability, and the refusal of bad
 * rows without harm to an existing file.
 */
#include "content/ContentDatabase.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<unsigned char> readFile(const std::string& path)
{
    // Binary mode keeps line-ending translation from changing the bytes that are compared.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Runs one query and answers each row as text, columns joined by '|', a NULL shown as
// "NULL" and a blob as its length.
std::vector<std::string> query(const std::string& path, const char* sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only opening neither creates a missing file nor alters the one under test.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A statement that failed to prepare stays null, so the loop is skipped and the query answers
    // no rows. A step that ends in an error stops the loop just as the last row does.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            if (c)
                row += "|";
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                row += "NULL";
                break;
            case SQLITE_BLOB:
                row += "blob" + std::to_string(sqlite3_column_bytes(statement, c));
                break;
            default:
                // SQLite converts numbers to text here, so an integer 7 reads as "7", while an
                // empty string adds nothing and stays distinct from "NULL".
                row += reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            }
        }
        rows.push_back(row);
    }
    // The statement has to be finalized first, because sqlite3_close refuses a connection that
    // still has one open. Finalizing null does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

content::PngBytes bytes(std::size_t count)
{
    // The filler is not a real PNG; the queries look only at blob lengths, so each sample uses a
    // different count to show which column it landed in.
    return content::PngBytes(count, 0x5a);
}

std::vector<content::IllusionRow> illusions()
{
    // Key 2 comes before key 1 so that the ordered queries have something to sort. The accent,
    // double quotes and apostrophe test that text is stored unchanged, and the empty icon of row 1
    // is expected back as NULL.
    return {
        { 2, bytes(300), bytes(30), 2, "Café wall", "Rows of tiles \"look\" tilted; they're level." },
        { 1, bytes(200), {}, 1, "", "" },
    };
}

std::vector<content::ColorTestRow> plates()
{
    // The key repeats the plate's own number, 7. Its empty protan answer must come back as an
    // empty string, seen as the two adjacent bars in the expected row.
    vision::plates::PlateAnswerKey key { 7, vision::plates::AnswerPad::Boxes, 6, vision::plates::PlatePurpose::Graded, 2, "Box 3", "", "Box 3", "Box 3" };
    return { { 7, bytes(100), bytes(10), 4, "12", "A number plate", key } };
}

}

TEST(ContentDatabase, HoldsTheRowsForTheApplicationsQueries)
{
    TemporaryFolder folder;
    const std::string path = folder.file(content::contentDatabaseFileName);
    ASSERT_TRUE(content::writeContentDatabase(path, illusions(), plates()).ok());

    EXPECT_EQ(query(path, "SELECT COUNT(*) FROM VISION_ILLUSION_IMAGES "), std::vector<std::string>({ "2" }));
    EXPECT_EQ(query(path, "SELECT PK FROM VISION_ILLUSION_IMAGES ORDER BY TYPE, PK "), std::vector<std::string>({ "1", "2" }));
    EXPECT_EQ(query(path, "SELECT IMAGE, TITLE, DESCRIPTION FROM VISION_ILLUSION_IMAGES WHERE PK = 2 "),
        std::vector<std::string>({ "blob300|Café wall|Rows of tiles \"look\" tilted; they're level." }));
    EXPECT_EQ(query(path, "SELECT PK, IMAGE_ICON, TYPE, TITLE FROM VISION_ILLUSION_IMAGES ORDER BY PK "),
        std::vector<std::string>({ "1|NULL|1|", "2|blob30|2|Café wall" }));
    EXPECT_EQ(query(path, "SELECT IMAGE, CORRECT_ANSWER, DESCRIPTION FROM COLOR_TEST_IMAGES WHERE PK = 7 "),
        std::vector<std::string>({ "blob100|12|A number plate" }));
    EXPECT_EQ(query(path, "SELECT PK, IMAGE_ICON, TYPE, DESCRIPTION FROM COLOR_TEST_IMAGES ORDER BY PK "),
        std::vector<std::string>({ "7|blob10|4|A number plate" }));
    // Indexes, including those SQLite makes by itself, would be listed here too, so the file must
    // hold these three tables and nothing else.
    EXPECT_EQ(query(path, "SELECT type, name FROM sqlite_master ORDER BY name"),
        std::vector<std::string>({ "table|COLOR_TEST_ANSWER_KEYS", "table|COLOR_TEST_IMAGES", "table|VISION_ILLUSION_IMAGES" }));
    // The answer keys sit in a table of their own, under the plate's key, in the words the scoring reads back.
    EXPECT_EQ(query(path, "SELECT PK, PAD, BOX_COUNT, PURPOSE, GRADE, NORMAL, PROTAN, DEUTAN, TRITAN FROM COLOR_TEST_ANSWER_KEYS"),
        std::vector<std::string>({ "7|boxes|6|graded|2|Box 3||Box 3|Box 3" }));
}

TEST(ContentDatabase, SameRowsGiveTheSameBytesAndEmptyTablesAreValid)
{
    TemporaryFolder folder;
    ASSERT_TRUE(content::writeContentDatabase(folder.file("a.sqlitedb"), illusions(), plates()).ok());
    ASSERT_TRUE(content::writeContentDatabase(folder.file("b.sqlitedb"), illusions(), plates()).ok());
    // The two files differ in name and moment of writing, so neither may leave a trace in the
    // bytes.
    EXPECT_EQ(readFile(folder.file("a.sqlitedb")), readFile(folder.file("b.sqlitedb")));

    ASSERT_TRUE(content::writeContentDatabase(folder.file("empty.sqlitedb"), {}, {}).ok());
    EXPECT_EQ(query(folder.file("empty.sqlitedb"), "SELECT COUNT(*) FROM COLOR_TEST_IMAGES "), std::vector<std::string>({ "0" }));
    EXPECT_EQ(query(folder.file("empty.sqlitedb"), "SELECT COUNT(*) FROM VISION_ILLUSION_IMAGES "), std::vector<std::string>({ "0" }));
}

TEST(ContentDatabase, RefusesRowsOutsideTheDataModelAndKeepsTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder.file(content::contentDatabaseFileName);
    // A valid file has to exist first, so that each refused write has something it could damage.
    ASSERT_TRUE(content::writeContentDatabase(path, illusions(), plates()).ok());
    const auto before = readFile(path);

    auto twice = illusions();
    // The second row had key 1, and now shares key 2 with the first.
    twice[1].pk = 2;
    auto badIllusion = illusions();
    badIllusion[0].type = 4;
    auto badPlate = plates();
    badPlate[0].type = 0;
    // Each case spoils one list and leaves the other valid, so the expected message can come only
    // from the changed value. The kinds 4 and 0 lie just above and just below their allowed
    // ranges.
    struct Case {
        std::vector<content::IllusionRow> illusions;
        std::vector<content::ColorTestRow> plates;
        const char* expected;
    } cases[] = {
        { twice, plates(), "key 2 is used twice" },
        { badIllusion, plates(), "kind 4, outside 1 to 3" },
        { illusions(), badPlate, "kind 0, outside 1 to 5" },
    };
    for (const Case& c : cases) {
        NSResult<void> written = content::writeContentDatabase(path, c.illusions, c.plates);
        EXPECT_FALSE(written.ok());
        EXPECT_NE(written.error().find(c.expected), std::string::npos) << written.error();
        EXPECT_EQ(readFile(path), before);
    }
    // Refused writes must not leave their working file beside the database.
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
    // A missing parent folder is reported as a failure, not created on the way.
    EXPECT_FALSE(content::writeContentDatabase(folder.file("missing/sub/folder.sqlitedb"), {}, {}).ok());
}

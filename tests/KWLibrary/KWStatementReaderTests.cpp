/*
 * Runs prepared SQL through a reader against a small database written anew for each test. The same
 * checks go over two tables whose statements have matching column layouts, so one loop serves
 * both. A test opens a manager on the file, builds a reader from a named statement, binds the key
 * if there is one, and steps before it reads columns. Several tests use one statement again
 * through a later reader, which must not see the position or the key of the reader before it.
 */
#include "KWLibrary/KWStatementReader.h"

#include "KWLibrary/KWDatabaseManager.h"
#include "KWLibrary/KWNamedStatement.h"
#include "tests/KWLibrary/ContentFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The test's own statements over the fixture's two tables, one set a table, as a gallery runs its.
struct TableStatements {
    KWNamedStatement count;
    // Sorts by TYPE first, with PK deciding between rows of equal TYPE, so the order differs from
    // that of the list statement.
    KWNamedStatement keys;
    // Takes the key as its single parameter and returns the picture, then two texts, for both
    // tables.
    KWNamedStatement page;
    // The fourth column is the title for illusions but the description for plates.
    KWNamedStatement list;
};

constexpr TableStatements kIllusions {
    { "Test.illusionCount", "SELECT COUNT(*) FROM VISION_ILLUSION_IMAGES" },
    { "Test.illusionKeys", "SELECT PK FROM VISION_ILLUSION_IMAGES ORDER BY TYPE, PK" },
    { "Test.illusionPage", "SELECT IMAGE, TITLE, DESCRIPTION FROM VISION_ILLUSION_IMAGES WHERE PK = ?" },
    { "Test.illusionList", "SELECT PK, IMAGE_ICON, TYPE, TITLE FROM VISION_ILLUSION_IMAGES ORDER BY PK" },
};
constexpr TableStatements kPlates {
    { "Test.plateCount", "SELECT COUNT(*) FROM COLOR_TEST_IMAGES" },
    { "Test.plateKeys", "SELECT PK FROM COLOR_TEST_IMAGES ORDER BY TYPE, PK" },
    { "Test.platePage", "SELECT IMAGE, CORRECT_ANSWER, DESCRIPTION FROM COLOR_TEST_IMAGES WHERE PK = ?" },
    { "Test.plateList", "SELECT PK, IMAGE_ICON, TYPE, DESCRIPTION FROM COLOR_TEST_IMAGES ORDER BY PK" },
};
// The order matters: the browsing test pairs each entry with its expected keys by index.
constexpr const TableStatements* kTables[] = { &kIllusions, &kPlates };

// Builds the string from a view with a length, so a zero byte in a picture would not cut it short.
std::string bytesOf(const NSData& data)
{
    return std::string(data.stringView());
}

class KWStatementReaderTests : public testing::Test {
protected:
    void SetUp() override { writeDatabase(m_path, FixtureContent::BothTables); }

    // Steps until no row is left and returns the keys as they came; an empty table gives an empty
    // vector. The reader ends with the call, so a second call tests the reuse of a finished
    // statement.
    std::vector<int> keysInBrowsingOrder(KWDatabaseManager& manager, const TableStatements& table)
    {
        std::vector<int> keys;
        KWStatementReader reader(manager, table.keys);
        while (reader.step())
            keys.push_back(reader.intColumn(0));
        return keys;
    }

    // Must stay declared before m_path, whose initializer asks this folder for a file name;
    // members are initialized in order of declaration.
    TemporaryFolder m_folder;
    std::string m_path { m_folder.file("content.sqlitedb") };
};

TEST_F(KWStatementReaderTests, BrowsingReadsTheCountAndTheKeysInKindThenKeyOrder)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    // The plates have the kinds 5, 4 and 1 for keys 10, 11 and 12, so sorting by kind turns the
    // key order around to 12, 11, 10.
    const std::vector<int> expected[] = { { 2, 4, 3, 1 }, { 12, 11, 10 } };
    for (size_t index = 0; index < std::size(kTables); ++index) {
        const TableStatements& table = *kTables[index];
        const std::vector<int>& keys = expected[index];
        KWStatementReader count(*manager, table.count);
        // Stops the test on failure, because there would be no row to read the count from.
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.intColumn(0), static_cast<int>(keys.size()));
        EXPECT_EQ(keysInBrowsingOrder(*manager, table), keys);
        // The statement was left stepped; the next reader starts from the first row again.
        EXPECT_EQ(keysInBrowsingOrder(*manager, table), keys);
    }
}

TEST_F(KWStatementReaderTests, APageReadsItsKeysRowWithNullTextsAsEmptyStrings)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    struct Case {
        const TableStatements* table;
        int pk;
        std::string picture;
        std::string firstText;
        std::string secondText;
    } cases[] = {
        { &kIllusions, 1, "\x01", "Café wall", "Parallel lines look tilted." },
        { &kIllusions, 3, "\x03\x03\x03", "Arrows", "" },
        { &kIllusions, 4, "", "Rings", "Still rings seem to turn." },
        { &kPlates, 10, "\x0a\x0b\x0c", "12", "A twelve in dots." },
        { &kPlates, 11, "", "", "Nothing to see." },
    };
    for (const Case& item : cases) {
        KWStatementReader reader(*manager, item.table->page);
        // Parameters are numbered from 1, while the columns read below are numbered from 0.
        reader.bindInt(1, item.pk);
        ASSERT_TRUE(reader.step()) << item.pk;
        EXPECT_EQ(bytesOf(reader.blobColumn(0)), item.picture) << item.pk;
        EXPECT_EQ(reader.textColumn(1), item.firstText) << item.pk;
        EXPECT_EQ(reader.textColumn(2), item.secondText) << item.pk;
    }
}

TEST_F(KWStatementReaderTests, AKeyWithoutARowReadsNothing)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    for (const TableStatements* table : kTables) {
        {
            // The inner block ends this reader before the next one takes the same statement. The
            // found row and its key must not carry over, or key 99 would seem to have a row.
            KWStatementReader found(*manager, table->page);
            found.bindInt(1, table == &kPlates ? 12 : 2);
            EXPECT_TRUE(found.step());
        }
        KWStatementReader missing(*manager, table->page);
        missing.bindInt(1, 99);
        EXPECT_FALSE(missing.step());
    }
}

TEST_F(KWStatementReaderTests, AListReadsEveryRowInKeyOrder)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    KWStatementReader reader(*manager, kPlates.list);
    std::vector<std::string> rows;
    while (reader.step()) {
        // Joins a row into one string, so a failure shows the whole row; the icons are single
        // bytes, such as \x1a for key 10.
        rows.push_back(std::to_string(reader.intColumn(0)) + " " + bytesOf(reader.blobColumn(1)) + " " + std::to_string(reader.intColumn(2)) + " "
            + reader.textColumn(3));
    }
    EXPECT_EQ(rows, (std::vector<std::string> { "10 \x1a 5 A twelve in dots.", "11 \x1b 4 Nothing to see.", "12 \x1c 1 A grid plate." }));
}

TEST_F(KWStatementReaderTests, EmptyTablesHaveACountOfZeroAndNoRows)
{
    // SetUp has already filled the usual file, so the empty tables need a file and a manager of
    // their own.
    std::string path = m_folder.file("empty.sqlitedb");
    writeDatabase(path, FixtureContent::EmptyTables);
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(path);
    for (const TableStatements* table : kTables) {
        KWStatementReader count(*manager, table->count);
        // COUNT(*) returns one row even for an empty table, so this step succeeds while the key
        // and list statements give no row at all.
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.intColumn(0), 0);
        EXPECT_TRUE(keysInBrowsingOrder(*manager, *table).empty());
        KWStatementReader list(*manager, table->list);
        EXPECT_FALSE(list.step());
    }
}

} // namespace

/*
 * Checks a manager made directly on a path: how it opens and closes its connection, and how it
 * caches prepared statements by key. The cached pointers are compared with SQLite's own list of
 * live statements, so a statement that is dropped without being finalized shows up in the count.
 * The last tests cover failures. There the assertion's exception must end the process, so they run
 * as death tests and match the printed message, including the method and line it names.
 */
#include "KWLibrary/KWDatabaseManager.h"

#include "tests/KWLibrary/ContentFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The two queries differ so that sqlite3_sql can tell which of them a stored statement was
// prepared from.
constexpr const char* kCountSQL = "SELECT COUNT(*) FROM VISION_ILLUSION_IMAGES ";
constexpr const char* kKeysSQL = "SELECT PK FROM VISION_ILLUSION_IMAGES ORDER BY PK ";

class KWDatabaseManagerTests : public testing::Test {
protected:
    void SetUp() override
    {
        // In this style googletest starts the test program anew for each death test, so the child
        // does not inherit the state of running threads. SetUp therefore runs again in the child
        // and writes a database there too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        writeDatabase(m_path, FixtureContent::BothTables);
    }

    TemporaryFolder m_folder;
    // Built from m_folder, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    std::string m_path { m_folder.file("content.sqlitedb") };
};

TEST_F(KWDatabaseManagerTests, OpensAtOnceOnACopyOfThePath)
{
    std::string path = m_path;
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(path);
    // Emptying the caller's string shows that the manager keeps its own copy of the path.
    path.clear();
    EXPECT_EQ(manager->databasePath(), m_path);
    ASSERT_NE(manager->database(), nullptr);
    EXPECT_EQ(liveStatementCount(manager->database()), 0);

    sqlite3* database = manager->database();
    sqlite3_stmt* statement = manager->setStatementWhenNotExistedWithKey("count", kCountSQL);
    // Initializing an open manager must change nothing. A new connection here would leave the
    // cached statement tied to the old one.
    manager->initializeDatabase();
    EXPECT_EQ(manager->database(), database);
    EXPECT_EQ(manager->getStatementWithKey("count"), statement);
}

TEST_F(KWDatabaseManagerTests, GettingAnAbsentKeyPreparesNothing)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    // Looking up a key carries no SQL, so an unknown key can only give null.
    EXPECT_EQ(manager->getStatementWithKey("never.set"), nullptr);
    EXPECT_EQ(liveStatementCount(manager->database()), 0);
}

TEST_F(KWDatabaseManagerTests, AKeyIsPreparedOnceWhateverSQLALaterRequestCarries)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    sqlite3_stmt* first = manager->setStatementWhenNotExistedWithKey("gallery.count", kCountSQL);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->setStatementWhenNotExistedWithKey("gallery.count", kKeysSQL), first);
    // This SQL could not be prepared, so getting the first statement back shows that the text of a
    // later request is not even tried.
    EXPECT_EQ(manager->setStatementWhenNotExistedWithKey("gallery.count", std::string("SELECT broken FROM nowhere")), first);
    EXPECT_EQ(manager->getStatementWithKey("gallery.count"), first);
    EXPECT_STREQ(sqlite3_sql(first), kCountSQL);
    EXPECT_EQ(liveStatementCount(manager->database()), 1);

    sqlite3_stmt* other = manager->setStatementWhenNotExistedWithKey("gallery.keys", std::string(kKeysSQL));
    EXPECT_NE(other, first);
    EXPECT_STREQ(sqlite3_sql(other), kKeysSQL);
    EXPECT_EQ(liveStatementCount(manager->database()), 2);
}

TEST_F(KWDatabaseManagerTests, SettingAKeyInUseFinalizesTheOldStatement)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    manager->setStatementWithKey("query", kCountSQL);
    sqlite3_stmt* replaced = manager->setStatementWithKey("query", std::string(kKeysSQL));
    EXPECT_EQ(manager->getStatementWithKey("query"), replaced);
    EXPECT_STREQ(sqlite3_sql(replaced), kKeysSQL);
    // Still one live statement: the old one was finalized, not just pushed out of the cache. Its
    // pointer is invalid from then on.
    EXPECT_EQ(liveStatementCount(manager->database()), 1);
    ASSERT_EQ(sqlite3_step(replaced), SQLITE_ROW);
    // The rows come ordered by PK, so the first one holds key 1.
    EXPECT_EQ(sqlite3_column_int(replaced, 0), 1);
}

TEST_F(KWDatabaseManagerTests, FinalizingRemovesStatementsAndKeepsTheConnection)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    manager->setStatementWithKey("a", kCountSQL);
    manager->setStatementWithKey("b", kKeysSQL);
    manager->setStatementWithKey("c", kKeysSQL);

    // An unknown key is ignored, and the three stored statements stay.
    manager->finalizeStatementWithKey("not.stored");
    EXPECT_EQ(liveStatementCount(manager->database()), 3);

    manager->finalizeStatementWithKey("a");
    EXPECT_EQ(manager->getStatementWithKey("a"), nullptr);
    EXPECT_NE(manager->getStatementWithKey("b"), nullptr);
    EXPECT_EQ(liveStatementCount(manager->database()), 2);

    // Only the cache is emptied. The connection stays open, so key "a" can be prepared again below
    // without initializing.
    manager->finalizeAllStatements();
    EXPECT_EQ(manager->getStatementWithKey("b"), nullptr);
    EXPECT_EQ(manager->getStatementWithKey("c"), nullptr);
    ASSERT_NE(manager->database(), nullptr);
    EXPECT_EQ(liveStatementCount(manager->database()), 0);
    EXPECT_NE(manager->setStatementWhenNotExistedWithKey("a", kCountSQL), nullptr);
}

TEST_F(KWDatabaseManagerTests, ClosingTwiceClosesOnceAndOpeningAgainStartsEmpty)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    manager->setStatementWhenNotExistedWithKey("count", kCountSQL);
    // SQLite refuses to close a connection that has live statements, so the cached ones have to be
    // finalized first.
    manager->closeDatabase();
    EXPECT_EQ(manager->database(), nullptr);
    EXPECT_EQ(manager->getStatementWithKey("count"), nullptr);
    // The second close finds a null connection and must leave it at that.
    manager->closeDatabase();
    EXPECT_EQ(manager->database(), nullptr);

    manager->initializeDatabase();
    ASSERT_NE(manager->database(), nullptr);
    EXPECT_EQ(manager->getStatementWithKey("count"), nullptr);
}

TEST_F(KWDatabaseManagerTests, ReleasingAManagerWithLiveStatementsClosesCleanly)
{
    {
        // The block ends the only reference to the manager, so its destructor has to do the
        // closing.
        Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
        // Once stepped, this statement holds a read lock on the file. If it outlived the manager,
        // the exclusive transaction below would fail as busy.
        sqlite3_stmt* keys = manager->setStatementWhenNotExistedWithKey("keys", kKeysSQL);
        manager->setStatementWhenNotExistedWithKey("count", kCountSQL);
        // Left in the middle of its rows, as every reader leaves its statement.
        ASSERT_EQ(sqlite3_step(keys), SQLITE_ROW);
    }
    // No connection is left holding the file: another one may take it for writing.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &writer), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(writer);
    sqlite3_close(writer);
}

TEST_F(KWDatabaseManagerTests, AFailedReplacementLeavesNoFinalizedStatementInTheCache)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    manager->setStatementWithKey("query", kCountSQL);
    // The old statement is finalized although the new one cannot be prepared. If the key stayed in
    // the cache, the lookup below would return a pointer to freed memory.
    EXPECT_ANY_THROW(manager->setStatementWithKey("query", "SELECT * FROM MISSING_TABLE "));
    EXPECT_EQ(manager->getStatementWithKey("query"), nullptr);
    EXPECT_EQ(liveStatementCount(manager->database()), 0);
}

std::string failureReport(const char* operation, int line, const std::string& description)
{
    // Both fixed parts are escaped, as the SQL and the messages contain parentheses, dots and
    // asterisks. The piece between them matches any text, newlines included, because a dot alone
    // may not match a line end.
    return literally(std::string("Assertion failure in ") + operation + ", KWLibrary/KWDatabaseManager:" + std::to_string(line))
        + "(.|\n)*" + literally(description);
}

TEST_F(KWDatabaseManagerTests, AStatementThatCannotBePreparedEndsTheProcess)
{
    const char* sql = "SELECT PK FROM COLOR_TEST_IMAGES ORDER BY TYPE, PK ";
    // This file has no plates' table, so SQLite rejects the query when it is prepared, before any
    // step.
    writeDatabase(m_folder.file("illusions.sqlitedb"), FixtureContent::IllusionsOnly);
    std::string message = "Error: failed to prepare statement(SELECT PK FROM COLOR_TEST_IMAGES ORDER BY TYPE, PK ) "
                          "with message 'no such table: COLOR_TEST_IMAGES'.";
    // The exception tries to leave a noexcept function, which calls std::terminate, and the child
    // process ends with the message on its error output.
    EXPECT_DEATH(runUncaught([&] {
        Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_folder.file("illusions.sqlitedb"));
        manager->setStatementWhenNotExistedWithKey("plates.keys", sql);
    }),
        failureReport("setStatementWhenNotExistedWithKey:sql:", 95, message));
    // The same failure through the replacing method. The method name and line, 75 instead of 95,
    // tell the two assertions apart.
    EXPECT_DEATH(runUncaught([&] {
        Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_folder.file("illusions.sqlitedb"));
        manager->setStatementWithKey("plates.keys", std::string(sql));
    }),
        failureReport("setStatementWithKey:sql:", 75, message));
}

TEST_F(KWDatabaseManagerTests, ADatabaseThatCannotBeOpenedEndsTheProcess)
{
    // SQLite can create a missing file but not a missing folder, so opening this path fails.
    std::string path = m_folder.file("no-such-folder/content.sqlitedb");
    EXPECT_DEATH(runUncaught([&] { makeRef<KWDatabaseManager>(path); }),
        failureReport("initializeDatabase", 46, "Failed to open database with message 'unable to open database file'."));
}

TEST_F(KWDatabaseManagerTests, AConnectionThatCannotBeClosedEndsTheProcess)
{
    EXPECT_DEATH(runUncaught([&] {
        Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
        // Prepared behind the manager's back, so that it is still live at the close.
        sqlite3_stmt* stray = nullptr;
        sqlite3_prepare_v2(manager->database(), kCountSQL, -1, &stray, nullptr);
        // The manager finalizes what its cache holds. The stray statement is not in it, so SQLite
        // refuses the close and the assertion fails.
        manager->closeDatabase();
    }),
        failureReport("closeDatabase", 132,
            "Error: failed to close database with message 'unable to close due to unfinalized statements or unfinished backups'."));
}

} // namespace

/*
 * Checks the shared database manager and the rule that picks the path of its file. Each test
 * points the process-wide bundle and documents settings at temporary folders, so that the real
 * ones are never touched. The shared manager lives on between calls until it is released, so the
 * tests compare connections, cached statements and weak pointers to see when it is the same object
 * and when a new one.
 */
#include "KWLibrary/KWDatabaseManager.h"
#include "KWLibrary/KWNamedStatement.h"
#include "KWLibrary/KWStatementReader.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSException.h"
#include "Platform/Foundation/NSFileManager.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "tests/KWLibrary/ContentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The key finds the statement in the manager's cache, and the SQL is needed only when the key is
// not there yet.
constexpr KWNamedStatement kPlateCount { "Test.plateCount", "SELECT COUNT(*) FROM COLOR_TEST_IMAGES" };

// A bundle and a documents folder of the test's own.
class KWDatabaseManagerSharedTests : public testing::Test {
protected:
    void SetUp() override
    {
        // The old path has to be read before it is replaced, as TearDown puts it back for other
        // tests in the process.
        m_savedResourcePath = NSBundle::mainBundle().resourcePath();
        NSBundle::mainBundle().setResourcePath(m_bundle.path());
        NSSetDocumentDirectory(m_documents.path());
    }
    void TearDown() override
    {
        // The manager goes first, so its connection is closed before the temporary folders are
        // destroyed along with the fixture.
        KWDatabaseManager::releaseSharedDatabaseManager();
        NSBundle::mainBundle().setResourcePath(m_savedResourcePath);
        NSSetDocumentDirectory("");
    }

    std::string bundleDatabase() const { return m_bundle.file("kestrova.sqlitedb"); }
    std::string documentsDatabase() const { return m_documents.file("kestrova.sqlitedb"); }
    bool documentsAreEmpty() const { return std::filesystem::is_empty(m_documents.path()); }

    TemporaryFolder m_bundle;
    TemporaryFolder m_documents;
    std::string m_savedResourcePath;
};

TEST_F(KWDatabaseManagerSharedTests, OneManagerOpensTheBundlesDatabaseInPlaceOnce)
{
    writeDatabase(bundleDatabase(), FixtureContent::BothTables);
    KWDatabaseManager& first = KWDatabaseManager::sharedDatabaseManager();
    EXPECT_EQ(first.databasePath(), bundleDatabase());
    sqlite3* connection = first.database();
    ASSERT_NE(connection, nullptr);
    sqlite3_stmt* statement = first.setStatementWhenNotExistedWithKey(kPlateCount.key, kPlateCount.sql);

    KWDatabaseManager& second = KWDatabaseManager::sharedDatabaseManager();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.database(), connection);
    // Finding the statement through the second reference shows that both requests share one cache.
    EXPECT_EQ(second.getStatementWithKey(kPlateCount.key), statement);
    // Held by the shared handle alone: callers do not retain it.
    EXPECT_EQ(second.retainCount(), 1u);
    // The database is opened inside the bundle, so no copy may turn up in the documents folder.
    EXPECT_TRUE(documentsAreEmpty());

    KWStatementReader reader(kPlateCount);
    ASSERT_TRUE(reader.step());
    // Three is the number of plates in the fixture, with keys 10, 11 and 12.
    EXPECT_EQ(reader.intColumn(0), 3);
}

TEST_F(KWDatabaseManagerSharedTests, ReleasingEndsTheManagerAndTheNextRequestOpensANewOne)
{
    writeDatabase(bundleDatabase(), FixtureContent::BothTables);
    // Releasing before there is a manager must do nothing, and so must the second release in a row
    // further down.
    KWDatabaseManager::releaseSharedDatabaseManager();

    // A weak pointer does not keep the manager alive and turns null with it, so it can tell
    // whether the release really ended it.
    WeakPtr<KWDatabaseManager> first = &KWDatabaseManager::sharedDatabaseManager();
    first->setStatementWhenNotExistedWithKey(kPlateCount.key, kPlateCount.sql);
    KWDatabaseManager::releaseSharedDatabaseManager();
    EXPECT_FALSE(first);
    KWDatabaseManager::releaseSharedDatabaseManager();

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(bundleDatabase().c_str(), &writer), SQLITE_OK);
    // SQLite grants an exclusive transaction only when no other connection holds a lock in its
    // way.
    EXPECT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(writer);
    sqlite3_close(writer);

    KWDatabaseManager& second = KWDatabaseManager::sharedDatabaseManager();
    ASSERT_NE(second.database(), nullptr);
    // The old statement belonged to the closed connection, so the new manager must start with an
    // empty cache.
    EXPECT_EQ(second.getStatementWithKey(kPlateCount.key), nullptr);
}

TEST_F(KWDatabaseManagerSharedTests, TheBundlePathIsGivenWithoutLookingForTheFile)
{
    // With false the name is only joined to the bundle's path. The file does not exist, and asking
    // neither fails nor creates it.
    EXPECT_EQ(KWDatabaseManager::databaseFilePath("absent.sqlitedb", false), m_bundle.file("absent.sqlitedb"));
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(m_bundle.file("absent.sqlitedb")));
    EXPECT_TRUE(documentsAreEmpty());
}

TEST_F(KWDatabaseManagerSharedTests, TheWritableFileIsCopiedOnceAndThenUsedAsItIs)
{
    // Plain text will do as content here, because the file is only copied and never opened as a
    // database.
    TemporaryFolder::write(bundleDatabase(), "bundled");
    EXPECT_EQ(KWDatabaseManager::databaseFilePath("kestrova.sqlitedb", true), documentsDatabase());
    EXPECT_EQ(TemporaryFolder::read(documentsDatabase()), "bundled");

    // The two files now differ, so a second copy would show by bringing "bundled" back.
    TemporaryFolder::write(documentsDatabase(), "changed by the user");
    EXPECT_EQ(KWDatabaseManager::databaseFilePath("kestrova.sqlitedb", true), documentsDatabase());
    EXPECT_EQ(TemporaryFolder::read(documentsDatabase()), "changed by the user");
}

TEST_F(KWDatabaseManagerSharedTests, AWritableCopyThatFailsRaisesTheCreateException)
{
    // The bundle has no such file, so a direct copy fails. Its error text is kept because the
    // exception's reason must contain the same text.
    NSResult<void> copied = NSFileManager::defaultManager().copyItemAtPath(bundleDatabase(), documentsDatabase());
    ASSERT_FALSE(copied);
    try {
        KWDatabaseManager::databaseFilePath("kestrova.sqlitedb", true);
        FAIL() << "no exception";
    } catch (const NSException& exception) {
        EXPECT_EQ(exception.name(), "DB create Exception");
        EXPECT_EQ(exception.reason(), "Failed to create writable database file with message '" + copied.error() + "'.");
    }
    // Neither failed attempt may leave a partial file, which a later request would take for the
    // user's copy.
    EXPECT_TRUE(documentsAreEmpty());
}

} // namespace

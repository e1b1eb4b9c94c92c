/*
 * Copies real files inside a temporary folder and checks both the returned result and what lies on
 * disk afterwards. A copy succeeds only onto a path where nothing exists yet. A refused copy
 * carries its reason as text, and the tests compare that text.
 */
#include "Platform/Foundation/NSFileManager.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(NSFileManagerTests, CopiesAFileThatDoesNotExistYet)
{
    TemporaryFolder folder;
    NSFileManager& manager = NSFileManager::defaultManager();
    TemporaryFolder::write(folder.file("kestrova.sqlitedb"), "content");
    EXPECT_TRUE(manager.fileExistsAtPath(folder.file("kestrova.sqlitedb")));
    EXPECT_FALSE(manager.fileExistsAtPath(folder.file("copy.sqlitedb")));
    EXPECT_FALSE(manager.fileExistsAtPath(""));

    NSResult<void> copied = manager.copyItemAtPath(folder.file("kestrova.sqlitedb"), folder.file("copy.sqlitedb"));
    // The streamed error is evaluated only when the assertion fails, so a successful result is not
    // asked for one.
    ASSERT_TRUE(copied) << copied.error();
    EXPECT_EQ(TemporaryFolder::read(folder.file("copy.sqlitedb")), "content");
}

TEST(NSFileManagerTests, AFailedCopySaysWhyAndChangesNothing)
{
    TemporaryFolder folder;
    NSFileManager& manager = NSFileManager::defaultManager();
    NSResult<void> missing = manager.copyItemAtPath(folder.file("missing.sqlitedb"), folder.file("copy"));
    ASSERT_FALSE(missing);
    // The message gives the source by its last component but the destination by its whole path.
    EXPECT_EQ(missing.error(),
        "\"missing.sqlitedb\" couldn't be copied to \"" + folder.file("copy") + "\": there is no such file.");
    EXPECT_FALSE(manager.fileExistsAtPath(folder.file("copy")));

    TemporaryFolder::write(folder.file("a"), "new");
    TemporaryFolder::write(folder.file("b"), "kept");
    NSResult<void> existing = manager.copyItemAtPath(folder.file("a"), folder.file("b"));
    ASSERT_FALSE(existing);
    EXPECT_NE(existing.error().find("already exists"), std::string::npos);
    // Reading "kept" back shows that the refused copy neither replaced nor truncated the
    // destination.
    EXPECT_EQ(TemporaryFolder::read(folder.file("b")), "kept");

    NSResult<void> nowhere = manager.copyItemAtPath(folder.file("a"), folder.file("no/such/folder/c"));
    ASSERT_FALSE(nowhere);
    EXPECT_NE(nowhere.error().find("couldn't be copied"), std::string::npos);
}

}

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

    RefPtr<NSError> error;
    ASSERT_TRUE(manager.copyItemAtPath(folder.file("kestrova.sqlitedb"), folder.file("copy.sqlitedb"), &error));
    EXPECT_FALSE(error);
    EXPECT_EQ(TemporaryFolder::read(folder.file("copy.sqlitedb")), "content");
}

TEST(NSFileManagerTests, AFailedCopySaysWhyAndChangesNothing)
{
    TemporaryFolder folder;
    NSFileManager& manager = NSFileManager::defaultManager();
    RefPtr<NSError> error;
    EXPECT_FALSE(manager.copyItemAtPath(folder.file("missing.sqlitedb"), folder.file("copy"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
        "\"missing.sqlitedb\" couldn't be copied to \"" + folder.file("copy") + "\": there is no such file.");
    EXPECT_FALSE(manager.fileExistsAtPath(folder.file("copy")));

    TemporaryFolder::write(folder.file("a"), "new");
    TemporaryFolder::write(folder.file("b"), "kept");
    EXPECT_FALSE(manager.copyItemAtPath(folder.file("a"), folder.file("b"), &error));
    EXPECT_NE(error->localizedDescription().find("already exists"), std::string::npos);
    EXPECT_EQ(TemporaryFolder::read(folder.file("b")), "kept");

    EXPECT_FALSE(manager.copyItemAtPath(folder.file("a"), folder.file("no/such/folder/c"), &error));
    EXPECT_NE(error->localizedDescription().find("couldn't be copied"), std::string::npos);
    EXPECT_FALSE(manager.copyItemAtPath(folder.file("a"), folder.file("b")));
}

}

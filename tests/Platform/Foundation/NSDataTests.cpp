/*
 * Covers reading, appending and writing of byte data against real files in a temporary folder. The
 * write tests compare the target's contents afterwards and, for atomic writes, count the folder's
 * entries, since a leftover temporary file would show up as a second one. Failures are expected as
 * a false or empty result, not as an exception.
 */
#include "Platform/Foundation/NSMutableData.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>


namespace {

TEST(NSDataTests, ReadsAWholeFileOrNothing)
{
    TemporaryFolder folder;
    // The explicit length keeps the NUL inside; without it the string would end after \"X\".
    std::string bytes("X\0Y\xffZ", 5);
    TemporaryFolder::write(folder.file("x.bin"), bytes);
    RefPtr<NSData> data = NSData::dataWithContentsOfFile(folder.file("x.bin"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->length(), 5u);
    EXPECT_EQ(data->stringView(), bytes);
    EXPECT_FALSE(NSData::dataWithContentsOfFile(folder.file("missing")));
    // A folder exists at this path but is not a file, so it reads as nothing, just like a missing
    // one.
    EXPECT_FALSE(NSData::dataWithContentsOfFile(folder.path()));
}

TEST(NSDataTests, MutableDataAppends)
{
    // The 1024 does not count towards the contents: after the three appends the data is just
    // \"--ab\\n\".
    Ref<NSMutableData> data = makeRef<NSMutableData>(1024);
    data->appendBytes("--");
    data->appendData(NSData("ab", 2));
    data->appendBytes("\n", 1);
    EXPECT_EQ(data->stringView(), "--ab\n");
    EXPECT_TRUE(data->isEqualToData(NSData("--ab\n", 5)));
}

TEST(NSDataTests, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    TemporaryFolder folder;
    std::string target = folder.file("setting.pinfo");
    TemporaryFolder::write(target, "old contents");
    ASSERT_TRUE(NSData("new", 3).writeToFile(target, true));
    EXPECT_EQ(TemporaryFolder::read(target), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    ASSERT_TRUE(NSData("plain", 5).writeToFile(target, false));
    EXPECT_EQ(TemporaryFolder::read(target), "plain");
}

// A browser's file system masks every permission bit away by default; a file the program writes
// must still be one it can read back.
TEST(NSDataTests, AnAtomicWriteLeavesAFileItsOwnerCanReadAndWriteWhateverTheMask)
{
    TemporaryFolder folder;
    std::string target = folder.file("display.pinfo");
    mode_t previous = ::umask(0777);
    // The result is kept and checked only once the mask is restored. The mask belongs to the whole
    // process, and a failed ASSERT would leave the test with it still set.
    bool written = NSData("new", 3).writeToFile(target, true);
    ::umask(previous);
    ASSERT_TRUE(written);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // Only the owner's two bits are compared, so other permission bits may differ.
    EXPECT_EQ(status.st_mode & 0600, 0600u);
}

TEST(NSDataTests, AFailedAtomicWriteLeavesTheOldFile)
{
    TemporaryFolder folder;
    std::string target = folder.file("setting.pinfo");
    TemporaryFolder::write(target, "old contents");
    {
        // The 65536 bytes do not fit under a limit of 4096, so the write has to fail before the
        // target is replaced.
        FileSizeLimit diskAlmostFull(4096);
        EXPECT_FALSE(NSData(std::vector<std::uint8_t>(65536, 'n')).writeToFile(target, true));
    }
    EXPECT_EQ(TemporaryFolder::read(target), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(NSDataTests, AWriteIntoAMissingFolderFails)
{
    TemporaryFolder folder;
    EXPECT_FALSE(NSData("x", 1).writeToFile(folder.file("none/file"), true));
    // The plain write must not create the missing folder either.
    EXPECT_FALSE(NSData("x", 1).writeToFile(folder.file("none/file"), false));
}

}

/*
 * Checks dictionaries read from and written to property list files, in XML and in the binary form,
 * and the number conversions of the values they hold. Most tests write a file into a temporary
 * folder, load it through the dictionary class and compare the entries; a file that cannot be used
 * must give a null result, not an exception. The atomic save is tested for what it leaves behind:
 * the old contents after a failure, and no temporary files except those of a save still running.
 */
#include "Platform/Foundation/NSMutableDictionary.h"
#include "Platform/Foundation/NSPropertyListSerialization.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <plist/plist.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Value = NSPropertyListValue;

// One entry for each kind of value the reader handles. \"big\" is 2^53 + 1, which a double cannot
// hold, so it changes if it ever passes through one. The text begins directly after the opening
// parenthesis because an XML declaration must be the first thing in its file.
const char* const settingFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>type</key>
	<integer>2</integer>
	<key>negative</key>
	<integer>-7</integer>
	<key>big</key>
	<integer>9007199254740993</integer>
	<key>ratio</key>
	<real>0.1</real>
	<key>name</key>
	<string>Gr&#xFC;n &amp; &lt;Blau&gt;</string>
	<key>on</key>
	<true/>
	<key>off</key>
	<false/>
	<key>bytes</key>
	<data>WFla</data>
	<key>when</key>
	<date>2001-01-02T00:00:00Z</date>
	<key>list</key>
	<array>
		<integer>1</integer>
		<string>two</string>
	</array>
	<key>nested</key>
	<dict>
		<key>inner</key>
		<real>2.5</real>
	</dict>
</dict>
</plist>
)";

TEST(NSDictionaryTests, ReadsEveryKindOfValue)
{
    TemporaryFolder folder;
    TemporaryFolder::write(folder.file("setting.pinfo"), settingFile);
    RefPtr<NSDictionary> dictionary = NSDictionary::dictionaryWithContentsOfFile(folder.file("setting.pinfo"));
    ASSERT_TRUE(dictionary);
    // Only the keys of the outer dictionary are counted; \"inner\" belongs to the nested one.
    EXPECT_EQ(dictionary->count(), 11u);
    EXPECT_EQ(dictionary->objectForKey("type")->intValue(), 2);
    EXPECT_EQ(dictionary->objectForKey("negative")->integerValue(), -7);
    EXPECT_EQ(dictionary->objectForKey("big")->integerValue(), 9007199254740993);
    EXPECT_EQ(dictionary->objectForKey("ratio")->doubleValue(), 0.1);
    // The character reference and the escaped signs arrive decoded, as UTF-8.
    EXPECT_EQ(*dictionary->objectForKey("name")->string(), "Gr\xc3\xbcn & <Blau>");
    EXPECT_EQ(*dictionary->objectForKey("on"), Value(true));
    EXPECT_EQ(*dictionary->objectForKey("off"), Value(false));
    EXPECT_EQ(*dictionary->objectForKey("bytes"), Value(Value::Data { 'X', 'Y', 'Z' }));
    // Dates are held as seconds since the start of 2001, so 2 January is one day: 86400.
    EXPECT_EQ(*dictionary->objectForKey("when"), Value(Value::Date { 86400 }));
    EXPECT_EQ(*dictionary->objectForKey("list"), Value(Value::Array { 1, "two" }));
    EXPECT_EQ(*dictionary->objectForKey("nested"), Value(Value::Dictionary { { "inner", 2.5 } }));
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);
    // Asking a text for a number gives 0 and does not fail.
    EXPECT_EQ(dictionary->objectForKey("name")->intValue(), 0);
}

TEST(NSDictionaryTests, ARoundTripKeepsKeysTheWriterDidNotKnow)
{
    TemporaryFolder folder;
    std::string path = folder.file("setting.pinfo");
    TemporaryFolder::write(path, settingFile);
    RefPtr<NSMutableDictionary> dictionary = NSMutableDictionary::dictionaryWithContentsOfFile(path);
    ASSERT_TRUE(dictionary);
    // Replaces the 2 from the file; this is the only entry changed before saving.
    dictionary->setObject(1, "type");
    ASSERT_TRUE(dictionary->writeToFile(path, true));

    std::string written = TemporaryFolder::read(path);
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the XML header.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist", 0), 0u) << written;
    RefPtr<NSDictionary> reread = NSDictionary::dictionaryWithContentsOfFile(path);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->objectForKey("type")->intValue(), 1);
    // Taken after \"type\" was changed, so one comparison covers the new value and the ten entries
    // that had to survive untouched.
    Value::Dictionary original = dictionary->entries();
    EXPECT_EQ(reread->entries(), original);
    EXPECT_EQ(*reread->objectForKey("big"), Value(9007199254740993));
    EXPECT_EQ(*reread->objectForKey("negative"), Value(-7));
}

TEST(NSDictionaryTests, WritesAndReadsValuesThatNeedCare)
{
    TemporaryFolder folder;
    std::string path = folder.file("values.plist");
    // Values that are easily altered on the way through text: a third needs 17 significant digits
    // to come back as the same double, the smallest 64-bit integer has no positive counterpart,
    // one date has half a second, and another lies a day and a second before 2001. The empty text,
    // data and list must come back as entries and not vanish.
    Value::Dictionary entries {
        { "third", 1.0 / 3.0 },
        { "whole real", 2.0 },
        { "min", std::numeric_limits<std::int64_t>::min() },
        { "when", Value::Date { 123456789 } },
        { "fraction", Value::Date { 123456789.5 } },
        { "before 2001", Value::Date { -86401 } },
        { "empty", "" },
        { "empty data", Value::Data {} },
        { "empty list", Value::Array {} },
        { "tabs\tand \"quotes\"", "line\nbreak" },
    };
    ASSERT_TRUE(NSDictionary(entries).writeToFile(path, false));
    RefPtr<NSDictionary> reread = NSDictionary::dictionaryWithContentsOfFile(path);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->entries(), entries);
}

TEST(NSDictionaryTests, MissingBrokenOrNonDictionaryFilesReadAsNothing)
{
    TemporaryFolder folder;
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(folder.file("missing.plist")));
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(folder.path()));

    TemporaryFolder::write(folder.file("empty.plist"), "");
    TemporaryFolder::write(folder.file("garbage.plist"), "not a property list at all");
    // The first 300 characters end among the first few entries, so the dictionary is never closed.
    TemporaryFolder::write(folder.file("truncated.plist"), std::string(settingFile).substr(0, 300));
    // Well formed, but its outermost value is an array and not a dictionary.
    TemporaryFolder::write(folder.file("array.plist"), "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>");
    for (const char* name : { "empty.plist", "garbage.plist", "truncated.plist", "array.plist" }) {
        EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(folder.file(name))) << name;
        EXPECT_FALSE(NSMutableDictionary::dictionaryWithContentsOfFile(folder.file(name))) << name;
    }
}

TEST(NSDictionaryTests, AStringHoldingANulByteReadsUpToItWithoutEndingTheProcess)
{
    TemporaryFolder folder;
    // The literal is split after \\0 because \"\\02\" would be read as a single octal escape.
    const char bytes[] = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>type</key><string>1\0" "2</string></dict></plist>";
    // The size leaves out the literal's own final NUL but keeps the one inside the text, where a
    // plain conversion from char* would stop.
    TemporaryFolder::write(folder.file("nul.plist"), std::string(bytes, sizeof bytes - 1));
    RefPtr<NSDictionary> dictionary = NSDictionary::dictionaryWithContentsOfFile(folder.file("nul.plist"));
    ASSERT_TRUE(dictionary);
    ASSERT_TRUE(dictionary->objectForKey("type") && dictionary->objectForKey("type")->string());
    // The text in the file is \"1\", NUL, \"2\"; what follows the NUL is dropped.
    EXPECT_EQ(*dictionary->objectForKey("type")->string(), "1");
}

// The binary form of a dictionary holding type = 2.
std::string binaryDictionaryOfType2()
{
    // The item belongs to the dictionary once it is set, so freeing the root frees both. The bytes
    // are a separate buffer with its own release call, and are copied by length because binary
    // data may contain NULs.
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "type", plist_new_uint(2));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string file(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return file;
}

TEST(NSDictionaryTests, ABinaryFileWhoseKeyHoldsANulCharacterReadsAsNothing)
{
    TemporaryFolder folder;
    std::string file = binaryDictionaryOfType2();
    // The key "type" (ASCII, marker 0x54) becomes the UTF-16 text "t", U+0000 (marker 0x62).
    size_t key = file.find("\x54type");
    ASSERT_NE(key, std::string::npos);
    // The new key takes the same five bytes, one marker and two UTF-16 units of two bytes, so
    // nothing after it moves and the offsets stored in the file stay right. Only the key is then
    // at fault.
    file.replace(key, 5, std::string("\x62\0t\0\0", 5));
    TemporaryFolder::write(folder.file("nul.plist"), file);
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(folder.file("nul.plist")));
}

TEST(NSDictionaryTests, ReadsTheBinaryFormToo)
{
    TemporaryFolder folder;
    // The same bytes as in the test above, but unchanged, which shows that the key alone made that
    // file unreadable.
    TemporaryFolder::write(folder.file("binary.plist"), binaryDictionaryOfType2());
    RefPtr<NSDictionary> dictionary = NSDictionary::dictionaryWithContentsOfFile(folder.file("binary.plist"));
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->objectForKey("type")->intValue(), 2);
}

TEST(NSDictionaryTests, AFailedAtomicWriteLeavesTheOldFile)
{
    TemporaryFolder folder;
    std::string path = folder.file("setting.pinfo");
    TemporaryFolder::write(path, settingFile);
    Ref<NSMutableDictionary> large = makeRef<NSMutableDictionary>();
    large->setObject(std::string(100000, 'x'), "padding");
    {
        // The padding alone is 100000 characters, far beyond the 8192 allowed, so the save fails
        // while it is writing its data.
        FileSizeLimit diskAlmostFull(8192);
        EXPECT_FALSE(large->writeToFile(path, true));
    }
    EXPECT_EQ(TemporaryFolder::read(path), settingFile);
    // The old file must be the only entry left: a failed save clears away its own temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_FALSE(large->writeToFile(folder.file("no/such/folder/setting.pinfo"), true));
}

TEST(NSDictionaryTests, OnlyARegularFileOfASensibleSizeIsRead)
{
    TemporaryFolder folder;
    // Opening a pipe nobody writes to would wait for ever; a device or a huge file reads without end.
    ASSERT_EQ(mkfifo(folder.file("fifo.pinfo").c_str(), 0600), 0);
    // The link itself is harmless to look at; what it leads to is a device, so the kind of file
    // must be judged after following the link.
    std::filesystem::create_symlink("/dev/zero", folder.file("zero.pinfo"));
    TemporaryFolder::write(folder.file("huge.pinfo"), settingFile);
    // The file still starts with a complete property list, so only its size of 1 GiB can be the
    // reason to refuse it.
    std::filesystem::resize_file(folder.file("huge.pinfo"), std::uintmax_t { 1 } << 30); // sparse: no disk used
    for (const char* name : { "fifo.pinfo", "zero.pinfo", "huge.pinfo" })
        EXPECT_FALSE(NSMutableDictionary::dictionaryWithContentsOfFile(folder.file(name))) << name;

    // A link to a regular file is read as the file.
    TemporaryFolder::write(folder.file("setting.pinfo"), settingFile);
    std::filesystem::create_symlink(folder.file("setting.pinfo"), folder.file("link.pinfo"));
    EXPECT_TRUE(NSMutableDictionary::dictionaryWithContentsOfFile(folder.file("link.pinfo")));
}

TEST(NSDictionaryTests, ASaveRemovesTheTemporaryFilesOfSavesThatWereKilled)
{
    TemporaryFolder folder;
    std::string path = folder.file("setting.pinfo");
    // Names as a killed save leaves them: a dot, the target's name and six characters after
    // another dot.
    for (const char* left : { ".setting.pinfo.a1B2c3", ".setting.pinfo.XyZ789" })
        TemporaryFolder::write(folder.file(left), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>");
    // A save still running holds its temporary file locked; neither that nor unrelated files go.
    std::string running = folder.file(".setting.pinfo.Run000");
    TemporaryFolder::write(running, "");
    int held = open(running.c_str(), O_RDONLY);
    // The lock belongs to this open descriptor, so a second opening of the file finds it taken
    // even within the same process. It has to be held until the save below is done.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    // Near misses that must stay: another target's name, an ending of eight characters instead of
    // six, and a name without the leading dot.
    for (const char* other : { ".other.pinfo.a1B2c3", ".setting.pinfo.toolong1", "setting.pinfo.a1B2c3" })
        TemporaryFolder::write(folder.file(other), "");

    ASSERT_TRUE(NSDictionary(Value::Dictionary { { "type", 1 } }).writeToFile(path, true));
    close(held);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    // Of the eight names that would be there, only the two abandoned files are gone.
    EXPECT_EQ(names, (std::set<std::string> { "setting.pinfo", ".setting.pinfo.Run000", ".other.pinfo.a1B2c3", ".setting.pinfo.toolong1", "setting.pinfo.a1B2c3" }));
}

TEST(NSPropertyListValueTests, NumbersConvertAsThePlatformsNumbersDo)
{
    // Fractions are cut off towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(Value(2.9).intValue(), 2);
    EXPECT_EQ(Value(-2.9).intValue(), -2);
    EXPECT_EQ(Value(true).intValue(), 1);
    // The value is 2^32 + 5; only the low 32 bits are kept, which leaves 5.
    EXPECT_EQ(Value(std::int64_t(1) << 32 | 5).intValue(), 5);
    // A real too large for 64 bits gives the largest integer; a plain cast would be undefined
    // here.
    EXPECT_EQ(Value(1e300).integerValue(), std::numeric_limits<std::int64_t>::max());
    // A text is not parsed, even if it holds nothing but digits.
    EXPECT_EQ(Value("7").intValue(), 0);
    EXPECT_FALSE(Value("7").integerValue());
    EXPECT_EQ(Value(3).doubleValue(), 3.0);
}

}

#include "Platform/Foundation/NSStringsTable.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(NSStringsTableTests, ReadsKeysAndValuesWithCommentsAndEscapes)
{
    std::string error;
    auto table = NSStringsTable::parse("/* a header\n   over two lines */\n"
                                       "\"Back\" = \"Zurück\"; // trailing comment\n"
                                       "\"Say \\\"hi\\\"\"=\"a\\\\b\\nc\\td\";\n"
                                       "\"53\\U00A0cm\" = \"x\";\n",
        error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->entries().size(), 3u);
    EXPECT_EQ(*table->find("Back"), "Zurück");
    EXPECT_EQ(*table->find("Say \"hi\""), "a\\b\nc\td");
    EXPECT_EQ(*table->find("53\u00a0cm"), "x");
    EXPECT_EQ(table->find("Home"), nullptr);

    ASSERT_TRUE(NSStringsTable::parse("  \n/* nothing */\n", error)) << error;
}

TEST(NSStringsTableTests, AMalformedFileNamesItsLineAndWhatIsWrong)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        { "\"a\" = \"b\"", "line 1: expected ';'" },
        { "\"a\" \"b\";", "line 1: expected '='" },
        { "\"a\" = b;", "line 1: expected '\"'" },
        { "\n\"a\" = \"b;\n", "line 2: a text without its closing quote" },
        { "\"a\" = \"b\";\n\"a\" = \"c\";", "line 2: \"a\" is given twice" },
        { "\"a\" = \"\\q\";", "line 1: unknown escape \\q" },
        { "\"a\" = \"\\U00G0\";", "line 1: \\U takes four hex digits" },
        { "\"a\" = \"\\U0000\";", "line 1: \\U names no character" },
        { "\n\n\"a\" = \"\xC3\";", "line 3: text that is not UTF-8" },
        { "= \"b\";", "line 1: expected '\"'" },
    };
    for (const auto& entry : cases) {
        std::string error;
        EXPECT_FALSE(NSStringsTable::parse(entry.text, error)) << entry.text;
        EXPECT_EQ(error, entry.error) << entry.text;
    }
}

TEST(NSStringsTableTests, ReadingAFileNamesIt)
{
    TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(NSStringsTable::read(folder.file("missing.strings"), error));
    EXPECT_EQ(error, folder.file("missing.strings") + ": cannot be read");

    TemporaryFolder::write(folder.file("bad.strings"), "\"a\" = \"b\"");
    EXPECT_FALSE(NSStringsTable::read(folder.file("bad.strings"), error));
    EXPECT_EQ(error, folder.file("bad.strings") + ": line 1: expected ';'");
}

}

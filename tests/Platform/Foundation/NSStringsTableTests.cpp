/*
 * Checks the strings-file parser from text to table: parse yields either a table, whose find
 * returns a pointer to the value or null, or an error text with the line it arose on. Good input
 * comes first, then malformed input, then read, which puts the file's path in front of what parse
 * reports. A result has to be tested before it is dereferenced, hence the ASSERT ahead of the
 * lookups.
 */
#include "Platform/Foundation/NSStringsTable.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(NSStringsTableTests, ReadsKeysAndValuesWithCommentsAndEscapes)
{
    auto table = NSStringsTable::parse("/* a header\n   over two lines */\n"
                                       "\"Back\" = \"Zurück\"; // trailing comment\n"
                                       "\"Say \\\"hi\\\"\"=\"a\\\\b\\nc\\td\";\n"
                                       "\"53\\U00A0cm\" = \"x\";\n");
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ(table->entries().size(), 3u);
    EXPECT_EQ(*table->find("Back"), "Zurück");
    EXPECT_EQ(*table->find("Say \"hi\""), "a\\b\nc\td");
    // The escape in the file takes exactly four digits: the c of cm is a hex digit too, and a
    // greedy reader would swallow it.
    EXPECT_EQ(*table->find("53\u00a0cm"), "x");
    EXPECT_EQ(table->find("Home"), nullptr);

    auto empty = NSStringsTable::parse("  \n/* nothing */\n");
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_TRUE(empty->entries().empty());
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
        auto table = NSStringsTable::parse(entry.text);
        ASSERT_FALSE(table) << entry.text;
        EXPECT_EQ(table.error(), entry.error) << entry.text;
    }
}

TEST(NSStringsTableTests, ReadingAFileNamesIt)
{
    TemporaryFolder folder;
    auto missing = NSStringsTable::read(folder.file("missing.strings"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), folder.file("missing.strings") + ": cannot be read");

    TemporaryFolder::write(folder.file("bad.strings"), "\"a\" = \"b\"");
    auto bad = NSStringsTable::read(folder.file("bad.strings"));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), folder.file("bad.strings") + ": line 1: expected ';'");
}

}

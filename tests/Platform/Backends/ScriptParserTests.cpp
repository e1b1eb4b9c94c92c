/*
 * Checks how one script line becomes a command, without running anything. splitWords() is tested
 * for blanks, quotes and escapes, and parseLine() for the command it yields or the exact reason it
 * gives. The helpers parsed() and errorOf() unwrap parseLine()'s answer, which has three outcomes:
 * an error, nothing for a blank or comment line, or a command.
 */
#include "Platform/Backends/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

// The result is unwrapped twice: the outer layer says whether the line could be read, the inner
// one whether it held a command. On failure a default command comes back, so the caller's checks
// go on without touching an empty value.
ScriptCommand parsed(std::string_view line)
{
    auto command = ScriptParser::parseLine(line);
    EXPECT_TRUE(command && *command) << line << ": " << (command ? "a blank line" : command.error());
    return command && *command ? **command : ScriptCommand {};
}

// Returns the reason for a refused line. An accepted line fails the test and gives an empty
// string, since there is no error to read then.
std::string errorOf(std::string_view line)
{
    auto command = ScriptParser::parseLine(line);
    EXPECT_FALSE(command) << line;
    return command ? std::string() : command.error();
}

} // namespace

TEST(ScriptParser, SplitsWordsOnBlanksAndKeepsQuotedBlanks)
{
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        { "tap 10 20", { "tap", "10", "20" } },
        { "  tap\t10   20  ", { "tap", "10", "20" } },
        { "tap \"Color Test\"", { "tap", "Color Test" } },
        { "tap \"\"", { "tap", "" } },
        { "tap \"say \\\"hi\\\" \\\\ now\"", { "tap", "say \"hi\" \\ now" } },
        { "screenshot \"/tmp/a b.png\"\r", { "screenshot", "/tmp/a b.png" } },
        { "tap \"20/20\"", { "tap", "20/20" } },
    };
    // Inside quotes a backslash keeps the next quote or backslash as text. A trailing carriage
    // return counts as a blank, so lines that end in CR LF split like the others.
    for (auto& c : cases) {
        auto words = ScriptParser::splitWords(c.line);
        ASSERT_TRUE(words) << c.line << ": " << words.error();
        EXPECT_EQ(*words, c.words) << c.line;
    }
}

TEST(ScriptParser, SkipsBlankAndCommentLines)
{
    for (const char* line : { "", "   ", "\t\r", "# a comment", "  # indented comment", "#tap 1 2" }) {
        auto command = ScriptParser::parseLine(line);
        ASSERT_TRUE(command) << line << ": " << command.error();
        // The line is read without error but holds no command, which is what sets a blank line
        // apart from a bad one.
        EXPECT_FALSE(*command) << line;
    }
}

TEST(ScriptParser, ReadsEveryCommand)
{
    ScriptCommand tap = parsed("tap 10.5 20");
    EXPECT_EQ(tap.kind, ScriptCommandKind::Tap);
    EXPECT_EQ(tap.point, CGPointMake(10.5, 20));

    ScriptCommand tapText = parsed("tap \"Eye Chart\"");
    EXPECT_EQ(tapText.kind, ScriptCommandKind::TapText);
    EXPECT_EQ(tapText.text, "Eye Chart");
    // A single argument is a text to look for, with or without quotes, whereas two are
    // coordinates.
    EXPECT_EQ(parsed("tap About").text, "About");

    ScriptCommand drag = parsed("drag 1 2 3 4");
    EXPECT_EQ(drag.kind, ScriptCommandKind::Drag);
    EXPECT_EQ(drag.point, CGPointMake(1, 2));
    EXPECT_EQ(drag.endPoint, CGPointMake(3, 4));
    // Time and steps are optional from the right: four numbers alone mean 0.3 seconds in 10 steps,
    // and a fifth changes only the time.
    EXPECT_DOUBLE_EQ(drag.seconds, 0.3);
    EXPECT_EQ(drag.steps, 10u);
    EXPECT_DOUBLE_EQ(parsed("drag 1 2 3 4 1.5").seconds, 1.5);
    EXPECT_EQ(parsed("drag 1 2 3 4 1.5").steps, 10u);
    EXPECT_EQ(parsed("drag 1 2 3 4 0 3").steps, 3u);
    // The largest number of steps accepted; 10001 is refused in the test below. A time of 0 is
    // allowed.
    EXPECT_EQ(parsed("drag 1 2 3 4 0 10000").steps, 10000u);

    EXPECT_EQ(parsed("down 1 2").kind, ScriptCommandKind::Down);
    EXPECT_EQ(parsed("move 1 2").kind, ScriptCommandKind::Move);
    EXPECT_EQ(parsed("up 1 2").point, CGPointMake(1, 2));
    EXPECT_DOUBLE_EQ(parsed("wait 5.25").seconds, 5.25);
    EXPECT_EQ(parsed("screenshot out.png").text, "out.png");
    EXPECT_EQ(parsed("tree").kind, ScriptCommandKind::Tree);
    EXPECT_EQ(parsed("stack").kind, ScriptCommandKind::Stack);
    EXPECT_EQ(parsed("terminate").kind, ScriptCommandKind::Terminate);
}

TEST(ScriptParser, ExplainsWhatIsWrongWithALine)
{
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        { "tapp 1 2", "unknown command \"tapp\"" },
        { "\"tap\"x 1 2", "a quoted word must be followed by a blank" },
        { "tap \"Eye Chart", "a quoted word has no closing quote" },
        { "tap Eye\"Chart\"", "a quote inside a word" },
        { "tap", "tap takes X Y or \"TEXT\"" },
        { "tap \"\"", "tap takes X Y or \"TEXT\"" },
        { "tap 1 2 3", "tap takes X Y or \"TEXT\"" },
        { "tap one 2", "\"one\" is not a number" },
        { "tap 1 2x", "\"2x\" is not a number" },
        { "tap 1 nan", "\"nan\" is not a number" },
        { "down 1", "down takes X Y" },
        { "drag 1 2 3", "drag takes X1 Y1 X2 Y2 [SECONDS [STEPS]]" },
        { "drag 1 2 3 4 0.5 2 9", "drag takes X1 Y1 X2 Y2 [SECONDS [STEPS]]" },
        { "drag 1 2 3 4 -1", "a time cannot be negative" },
        { "drag 1 2 3 4 1 0", "\"0\" is not a whole number of steps above 0" },
        { "drag 1 2 3 4 1 2.5", "\"2.5\" is not a whole number of steps above 0" },
        { "drag 1 2 3 4 1 10001", "a drag takes at most 10000 steps" },
        { "wait", "wait takes SECONDS" },
        { "wait -0.1", "a time cannot be negative" },
        { "screenshot", "screenshot takes PATH" },
        { "screenshot \"\"", "screenshot takes PATH" },
        { "tree now", "tree takes no arguments" },
        { "stack 1", "stack takes no arguments" },
        { "terminate 0", "terminate takes no arguments" },
    };
    // The messages are compared whole, as they are what a script's writer gets to see. The number
    // of arguments decides which one applies: `tap one 2` has two, so "one" is refused as a number
    // and not looked up as text.
    for (auto& c : cases)
        EXPECT_EQ(errorOf(c.line), c.error) << c.line;
}

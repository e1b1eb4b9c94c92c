// The check-up end to end under the script driver: every screen answered with what it offers
// last ("No", "Continue", "Can't read", "Nothing", "No path"), through to "Done"; the results it
// keeps, as `kestrova --results` prints them; leaving part-way keeps nothing.
#include "tests/Classes/ApplicationScriptRun.h"
#include "tests/Classes/CheckupScriptSteps.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

// Starts the application a second time on the same folder, so the lines come from what the first
// run left on disk. The first line is the header.
std::vector<std::string> exportedLines(const std::string& documents)
{
    ChildProcessResult exported = runChildProcess({ KESTROVA_EXECUTABLE, "--results", "--documents", documents }, "");
    EXPECT_EQ(exported.exitStatus, 0) << exported.errors;
    std::vector<std::string> lines;
    std::istringstream text(exported.output);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

TEST(CheckupScript, WithoutTheScreensSizeTheColourPartAloneIsTakenAndKept)
{
    // Owned by the test rather than by runApplicationScript, whose own temporary folder would be
    // gone before the export could read it.
    TemporaryFolder documents;
    // The three "stack" commands report the first instruction, the summary and the home menu. With
    // no --ppi option, the first "Continue" leads straight to the colour part's instruction, where
    // colourPartSeeingNothing() has to start.
    std::string script = checkupTap("Check-up", true) + checkupTap("Start", true) + checkupTap("No", true) + "stack\n" + checkupTap("Continue", true) + colourPartSeeingNothing()
        + "stack\n" + checkupTap("Done", true) + "stack\nterminate\n";
    ApplicationScriptRun run = runApplicationScript(script, documents.path());
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    ASSERT_EQ(run.stacks.size(), 3u);
    EXPECT_EQ(run.stacks[0].back(), "CheckupInstructionViewController");
    EXPECT_EQ(run.stacks[1].back(), "CheckupSummaryViewController");
    EXPECT_EQ(run.stacks[2], json::array({ "RootViewController" }));

    std::vector<std::string> lines = exportedLines(documents.path());
    // The header and one result; the eye field below is empty because colour vision is not
    // recorded per eye, and "none" is the correction.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "date,test,eye,correction,result,detail");
    EXPECT_NE(lines[1].find(",color plates,,none,"), std::string::npos) << lines[1];
    // The date comes first, in ISO 8601.
    ASSERT_GE(lines[1].size(), 21u);
    // A date such as 2026-12-21T16:45:03Z has 20 characters, with Z at index 19; the size check
    // above leaves room for the comma after it.
    EXPECT_EQ(lines[1][4], '-');
    EXPECT_EQ(lines[1][10], 'T');
    EXPECT_EQ(lines[1][19], 'Z');
}

std::string cantReadLine()
{
    // Five letters missed end an eye's test at its first line.
    std::string script;
    // The first four misses stay on the same screen; the fifth ends the eye's test, so it waits
    // for the switch.
    for (int letter = 0; letter < 5; ++letter)
        script += checkupTap("Can't read", letter == 4);
    return script;
}

TEST(CheckupScript, ADisplayOfKnownDensityMeasuresEachEyeThenColourVision)
{
    TemporaryFolder documents;
    // The five "stack" commands come at the right eye's instruction, the left eye's, the colour
    // part's, the summary and the home menu. Each cantReadLine() needs the "Continue" before it,
    // while colourPartSeeingNothing() brings its own.
    std::string script = checkupTap("Check-up", true) + checkupTap("Start", true) + checkupTap("No", true) + "stack\n" + checkupTap("Continue", true) + cantReadLine()
        + "stack\n" + checkupTap("Continue", true) + cantReadLine() + "stack\n" + colourPartSeeingNothing() + "stack\n" + checkupTap("Done", true) + "stack\nterminate\n";
    // The density given here is what adds the two eye tests, which a run without it leaves out.
    ApplicationScriptRun run = runApplicationScript(script, documents.path(), { "--ppi", "326" });
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    ASSERT_EQ(run.stacks.size(), 5u);
    for (size_t step = 0; step < 3; ++step)
        EXPECT_EQ(run.stacks[step].back(), "CheckupInstructionViewController") << step;
    EXPECT_EQ(run.stacks[3].back(), "CheckupSummaryViewController");
    EXPECT_EQ(run.stacks[4], json::array({ "RootViewController" }));

    std::vector<std::string> lines = exportedLines(documents.path());
    // The header, one line for each eye and one for the colour plates, in the order they were
    // taken.
    ASSERT_EQ(lines.size(), 4u);
    // Nothing read: 1.1 - 0.02 x 0.
    EXPECT_NE(lines[1].find(",acuity,right,none,1.10 logMAR (20/250),0 letters right; lines read: "), std::string::npos) << lines[1];
    // 10 to the power 1.1 is about 12.6, and 20 times that is about 252, shown as 20/250.
    EXPECT_NE(lines[2].find(",acuity,left,none,1.10 logMAR (20/250),0 letters right; lines read: "), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find(",color plates,,none,"), std::string::npos) << lines[3];
}

TEST(CheckupScript, LeavingPartWayKeepsNothing)
{
    TemporaryFolder documents;
    // "Start", "No" and two "Continue" taps lead four screens past the check-up's first one, and
    // four "Back" taps return to it. "Nothing" answers one plate without leaving its screen, so
    // there is an answer that must not be kept.
    std::string script = checkupTap("Check-up", true) + checkupTap("Start", true) + checkupTap("No", true) + checkupTap("Continue", true) + checkupTap("Continue", true)
        + checkupTap("Nothing") + checkupTap("Back", true) + checkupTap("Back", true) + checkupTap("Back", true) + checkupTap("Back", true) + "stack\nterminate\n";
    ApplicationScriptRun run = runApplicationScript(script, documents.path());
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    ASSERT_EQ(run.stacks.size(), 1u);
    EXPECT_EQ(run.stacks[0], json::array({ "RootViewController", "CheckupViewController" }));
    // The header is printed even when there are no results, so a lone header means that nothing
    // was kept.
    EXPECT_EQ(exportedLines(documents.path()), std::vector<std::string> { "date,test,eye,correction,result,detail" });
}

}

namespace {

// "Result" is shown twice with "Test Again" between, and both must be kept: a second result does
// not replace the first, which makes three lines with the header.
TEST(CheckupScript, EachColourOrderingResultShownIsKept)
{
    TemporaryFolder documents;
    std::string script = checkupTap("Color IQ", true) + checkupTap("Result", true) + checkupTap("Test Again", true) + checkupTap("Result", true) + "terminate\n";
    ApplicationScriptRun run = runApplicationScript(script, documents.path());
    ASSERT_EQ(run.process.exitStatus, 0) << run.process.errors;
    std::vector<std::string> lines = exportedLines(documents.path());
    ASSERT_EQ(lines.size(), 3u);
    // Starts at 1 to pass over the header. Eye and correction are both empty for this test, and
    // the quotation mark before "Score" opens a quoted CSV field.
    for (size_t line = 1; line < lines.size(); ++line) {
        EXPECT_NE(lines[line].find(",color ordering,,,\"Score "), std::string::npos) << lines[line];
        EXPECT_NE(lines[line].find("arrangement "), std::string::npos) << lines[line];
    }
}

}

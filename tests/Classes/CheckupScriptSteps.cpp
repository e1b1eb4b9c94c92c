/*
 * Builds the script text for the check-up, as taps and waits that the tests join into whole runs.
 * The answers for the colour plates come from the bundled content database, so the script follows
 * the plates in it.
 */
#include "tests/Classes/CheckupScriptSteps.h"

#include "ContentSchema/ContentSchema.h"
#include "VisionScience/plates/PlateAnswerKey.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

std::string checkupTap(const std::string& title, bool screenChanges)
{
    // A switch of screens takes half a second, and touches wait for it.
    return "tap \"" + title + "\"\n" + (screenChanges ? "wait 0.6\n" : "");
}

std::vector<std::string> nothingSeenAnswers()
{
    sqlite3* database = nullptr;
    std::string path = std::string(KESTROVA_BUNDLE_DIR) + "/" + ContentSchema::databaseFileName;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database, ContentSchema::selectColorTestAnswerKeysStatement, -1, &statement, nullptr), SQLITE_OK);
    std::vector<std::string> answers;
    // Column 1, the second one, holds the name of the plate's answer pad; the order of the rows
    // becomes the order of the taps.
    while (sqlite3_step(statement) == SQLITE_ROW)
        answers.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))) == vision::plates::answerPadName(vision::plates::AnswerPad::Path) ? "No path" : "Nothing");
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return answers;
}

std::string colourPartSeeingNothing(bool treeEachPlate)
{
    std::string script = checkupTap("Continue", true);
    std::vector<std::string> answers = nothingSeenAnswers();
    EXPECT_FALSE(answers.empty());
    // Only the last answer leaves the plates for the summary, so it alone waits: with three
    // plates, that is index 2.
    for (size_t plate = 0; plate < answers.size(); ++plate)
        script += (treeEachPlate ? "tree\n" : "") + checkupTap(answers[plate], plate + 1 == answers.size());
    return script;
}

/*
 * Follows a failed assertion down two paths. Where the exception is caught, its name and reason
 * are compared directly; where it meets a noexcept function, the process ends, so the call runs in
 * a death test and its error output is matched. Two more tests pin down how a source file is named
 * in those messages, one through the path function alone and one through the assertion macro.
 */
#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSException.h"

#include <gtest/gtest.h>

namespace {

TEST(NSAssertionHandlerTests, RaisesAnInternalInconsistencyWithTheDescription)
{
    try {
        NSAssertionHandler::currentHandler().handleFailureInMethod("initializeDatabase", nullptr,
            "KWLibrary/KWDatabaseManager", 46, "Failed to open database with message '%s'.", "unable to open");
        FAIL() << "the handler returned";
    } catch (const NSException& exception) {
        // The exception has a fixed name, and its reason is the format with %s already filled in.
        // The method, file and line given to the handler are not part of the reason.
        EXPECT_EQ(exception.name(), "NSInternalInconsistencyException");
        EXPECT_EQ(exception.reason(), "Failed to open database with message 'unable to open'.");
    }
}

using NSAssertionHandlerDeathTest = ::testing::Test;

// Nothing in the application catches the exception; noexcept stands for that here, so the
// exception ends the process the way it would from the run loop.
void failUncaught() noexcept
{
    NSAssertionHandler::currentHandler().handleFailureInMethod("tableView:titleForHeaderInSection:", nullptr,
        "Classes/ColorTestListViewController", 176, "!! OUT OF Bounder !!");
}

TEST(NSAssertionHandlerDeathTest, AnUncaughtFailureEndsTheProcessWithTheMessages)
{
    // The expected text is a regular expression, so the literal asterisks are escaped, and \".*\"
    // leaves room for whatever comes before the message on its line.
    EXPECT_DEATH(failUncaught(),
        "\\*\\*\\* Assertion failure in tableView:titleForHeaderInSection:, Classes/ColorTestListViewController:176\n"
        ".*!! OUT OF Bounder !!\n"
        "\\*\\*\\* Terminating app due to uncaught exception 'NSInternalInconsistencyException', reason: '!! OUT OF Bounder !!'");
}

void raiseUncaught() noexcept
{
    NSException::raise("DB create Exception", "Failed to create writable database file with message '%@'.",
        std::string("disk full"));
}

TEST(NSAssertionHandlerDeathTest, AnyUncaughtExceptionGivesItsNameAndReasonAndAFailureStatus)
{
    // The predicate accepts a death by signal as well as a non-zero exit status; only a normal
    // exit with status 0 is refused. The reason also shows %@ filled from a std::string.
    EXPECT_EXIT(raiseUncaught(), [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); },
        "uncaught exception 'DB create Exception', reason: 'Failed to create writable database file with message 'disk full'.'");
}

}

TEST(NSAssertionHandlerTests, NamesSourceFilesFromTheRepositoryRootWithoutTheirExtension)
{
    struct Case {
        std::string path;
        const char* named;
    };
    std::string here = __FILE__;
    // Cuts this file's own place in the repository off __FILE__, leaving whatever prefix the build
    // passed. Only the length of the literal counts, so it must change whenever this file is moved
    // or renamed.
    std::string root = here.substr(0, here.size() - std::string("tests/Platform/Foundation/NSAssertionHandlerTests.cpp").size());
    // Leading \"./\" and \"../\" steps go, and so does the last extension alone:
    // \"Some.Screen.cpp\" keeps \"Some.Screen\". The dot in \"odd.dir/file\" belongs to a folder,
    // so nothing is cut there.
    for (const Case& c : std::initializer_list<Case> {
             { root + "Platform/UIKit/UIApplication.cpp", "Platform/UIKit/UIApplication" },
             { "../../../KWLibrary/KWRandom.cpp", "KWLibrary/KWRandom" },
             { "./Classes/Some.Screen.cpp", "Classes/Some.Screen" },
             { "KWLibrary/KWDatabaseManager", "KWLibrary/KWDatabaseManager" },
             { "../odd.dir/file", "odd.dir/file" },
         })
        EXPECT_EQ(NSAssertionHandler::sourceFile(c.path), c.named) << c.path;
}

// The test below finds the line of this NSAssert by counting back seven lines from its own
// __LINE__. Adding or removing a line between the two breaks it unless that number changes as
// well. With true the call must simply return; with false the exception meets noexcept and ends
// the process.
void assertUncaught(bool holds) noexcept
{
    NSAssert(holds, "checkSomething", "the check %@ did not hold", std::string("it"));
}

TEST(NSAssertionHandlerDeathTest, AnAssertionNamesItsOwnFileAndLine)
{
    assertUncaught(true);
    EXPECT_DEATH(assertUncaught(false),
        "\\*\\*\\* Assertion failure in checkSomething, tests/Platform/Foundation/NSAssertionHandlerTests:" + std::to_string(__LINE__ - 7) + "\n"
        ".*the check it did not hold");
}

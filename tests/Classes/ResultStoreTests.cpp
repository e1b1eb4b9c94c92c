// The results store: what is added comes back newest first and can be deleted; a file that is no
// results database, or one of a newer schema, is moved aside whole and said so once; the export's
// format.
#include "Classes/ResultStore.h"
#include "Classes/ResultsExport.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>

namespace {

// 21 December 2026, 16:45:03 UTC.
constexpr CFAbsoluteTime testTime = 1797871503.0 - kCFAbsoluteTimeIntervalSince1970;

// Fills in a result that has not been stored yet. The result and detail texts are fixed, and the
// expected export of the command test repeats them.
TestResult acuityResult(const std::string& date, const std::string& eye, double logMAR)
{
    TestResult result;
    result.date = date;
    result.test = TestResult::testAcuity;
    result.eye = eye;
    result.correction = "none";
    result.result = "a result";
    result.detail = "a detail";
    result.logMAR = logMAR;
    return result;
}

// Opens with a fixed time, so the names of files moved aside can be predicted. A failed opening is
// recorded as a test failure and gives null.
std::unique_ptr<ResultStore> openStore(const TemporaryFolder& folder)
{
    auto store = ResultStore::open(folder.path(), testTime);
    EXPECT_TRUE(store) << store.error();
    return store ? std::move(*store) : nullptr;
}

std::vector<std::string> filesIn(const TemporaryFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // A directory is read in no particular order, so the names are sorted before they are
    // compared. Comparing the full list also shows up any file left behind.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ResultStore, KeepsResultsAcrossOpeningsNewestFirstAndDeletesOne)
{
    TemporaryFolder folder;
    TestResult older = acuityResult("2026-12-20T09:00:00Z", "right", 0.3);
    TestResult newer = acuityResult("2026-12-21T09:00:00Z", "left", -0.1);
    TestResult colour;
    colour.date = "2026-12-21T09:00:00Z";
    colour.test = TestResult::testColourPlates;
    colour.result = "Deutan, mild";
    {
        // The store closes at the end of this block, so the later reads come from the file and not
        // from memory.
        std::unique_ptr<ResultStore> store = openStore(folder);
        // The loop goes over pointers because add writes the new identifier into the result it is
        // given. The comparisons below need the originals to carry it.
        for (TestResult* result : { &older, &newer, &colour }) {
            NSResult<void> added = store->add(*result);
            ASSERT_TRUE(added) << added.error();
        }
        EXPECT_NE(older.identifier, newer.identifier);
    }
    std::unique_ptr<ResultStore> store = openStore(folder);
    // Same date: the one saved later first.
    EXPECT_EQ(store->resultsNewestFirst(), (std::vector<TestResult> { colour, newer, older }));
    // Two results share a date here, so only the identifier can tell which one to delete.
    NSResult<void> removed = store->remove(newer.identifier);
    ASSERT_TRUE(removed) << removed.error();
    EXPECT_EQ(store->resultsNewestFirst(), (std::vector<TestResult> { colour, older }));
    // An ordinary opening leaves no notice, and nothing is moved aside.
    EXPECT_FALSE(store->takeNotice());
    EXPECT_EQ(filesIn(folder), (std::vector<std::string> { ResultStore::fileName }));
}

// Makes a sound SQLite file whose results table lacks the store's columns. A user_version of 0 is
// what SQLite reports for a database that never set one.
void writeDatabaseWithVersion(const std::string& path, int version)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    std::string sql = "CREATE TABLE results (identifier INTEGER PRIMARY KEY, future TEXT); PRAGMA user_version = " + std::to_string(version) + ";";
    ASSERT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

TEST(ResultStore, MovesAFileItCannotUseAsideWithTheDateAndSaysSoOnce)
{
    // make puts an unusable file where the store expects its own, and notice is a part of the
    // message that must follow.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* notice;
    };
    const Case cases[] = {
        { "not a database", [](const std::string& path) { TemporaryFolder::write(path, std::string(4096, 'x')); }, "could not be read" },
        { "empty tables of another program", [](const std::string& path) { writeDatabaseWithVersion(path, 0); }, "could not be read" },
        { "a newer schema", [](const std::string& path) { writeDatabaseWithVersion(path, ResultStore::schemaVersion + 1); }, "newer version" },
        { "a damaged results database",
            [](const std::string& path) {
                TemporaryFolder source;
                {
                    // The inner block closes the store before its file is read, so the bytes
                    // copied are those of a finished database.
                    auto store = ResultStore::open(source.path(), testTime);
                    ASSERT_TRUE(store) << store.error();
                    TestResult result = acuityResult("2026-12-20T09:00:00Z", "right", 0.3);
                    ASSERT_TRUE((*store)->add(result));
                }
                // SQLite's file header takes up the first 100 bytes and includes user_version.
                // Keeping it means the file still starts like a database of the current schema,
                // and the damage lies in the pages.
                std::string bytes = TemporaryFolder::read(source.file(ResultStore::fileName));
                // Keep the header, ruin the pages behind it.
                bytes.replace(100, bytes.size() - 100, bytes.size() - 100, '\xff');
                TemporaryFolder::write(path, bytes);
            },
            "could not be read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        std::string path = folder.file(ResultStore::fileName);
        c.make(path);
        // Read before the store opens, to compare with the file that was moved aside.
        std::string original = TemporaryFolder::read(path);
        {
            std::unique_ptr<ResultStore> store = openStore(folder);
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->resultsNewestFirst().empty());
            TestResult result = acuityResult("2026-12-21T16:45:03Z", "left", 0.1);
            // The fresh database has to accept results at once, in the same opening that moved the
            // old file.
            EXPECT_TRUE(store->add(result));
        }
        // The name carries the opening time in UTC, with hyphens in place of the colons: 16:45:03
        // becomes 16-45-03.
        const std::string aside = "results-2026-12-21T16-45-03Z.sqlitedb";
        EXPECT_EQ(filesIn(folder), (std::vector<std::string> { aside, ResultStore::fileName }));
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of the failure output.
        EXPECT_TRUE(TemporaryFolder::read(folder.file(aside)) == original) << "the old file is kept as it was";
        // The first store closed without its notice being taken, so the notice has to outlast it
        // and be there at the next opening.
        std::unique_ptr<ResultStore> store = openStore(folder);
        std::optional<std::string> notice = store->takeNotice();
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->find(c.notice), std::string::npos) << *notice;
        EXPECT_NE(notice->find(aside), std::string::npos) << *notice;
        EXPECT_EQ(store->resultsNewestFirst().size(), 1u);
        // Closes this store before the last opening, which must find the notice gone now that it
        // has been taken.
        store.reset();
        EXPECT_FALSE(openStore(folder)->takeNotice()) << "said once only";
    }
}

TEST(ResultStore, ASecondFileMovedAsideTheSameSecondGetsItsOwnName)
{
    TemporaryFolder folder;
    // The second round overwrites the good database left by the first. Both openings use the same
    // time, so the plain name is already taken and the second file gets -2.
    for (int round = 0; round < 2; ++round) {
        TemporaryFolder::write(folder.file(ResultStore::fileName), "not a database at all, twice");
        openStore(folder);
    }
    // A hyphen sorts before a dot, which puts the name with -2 first.
    EXPECT_EQ(filesIn(folder), (std::vector<std::string> { "results-2026-12-21T16-45-03Z-2.sqlitedb", "results-2026-12-21T16-45-03Z.sqlitedb",
                                   ResultStore::fileName }));
}

TEST(ResultsExport, PrintsTheHeaderAndQuotesWhatNeedsIt)
{
    TestResult plain = acuityResult("2026-12-21T16:45:03Z", "right", 0.2);
    plain.result = "0.20 logMAR (20/32)";
    plain.detail = "23 letters right";
    // This result has a comma, quotes and a line break. Such fields are put in quotes, inner
    // quotes are doubled and the break stays as it is. The eye and correction left unset become
    // empty fields.
    TestResult awkward;
    awkward.date = "2026-12-21T16:46:00Z";
    awkward.test = TestResult::testColourPlates;
    awkward.result = "Deutan, mild";
    awkward.detail = "said \"12\"\nthen nothing";
    EXPECT_EQ(ResultsExport::csv({ plain, awkward }),
        "date,test,eye,correction,result,detail\n"
        "2026-12-21T16:45:03Z,acuity,right,none,0.20 logMAR (20/32),23 letters right\n"
        "2026-12-21T16:46:00Z,color plates,,,\"Deutan, mild\",\"said \"\"12\"\"\nthen nothing\"\n");
    EXPECT_EQ(ResultStore::isoDate(testTime), "2026-12-21T16:45:03Z");
}

TEST(ResultsExport, TheCommandPrintsTheDocumentsFoldersResultsOldestFirst)
{
    TemporaryFolder folder;
    {
        std::unique_ptr<ResultStore> store = openStore(folder);
        TestResult newer = acuityResult("2026-12-21T10:00:00Z", "left", 0.1);
        TestResult older = acuityResult("2026-12-20T10:00:00Z", "right", 0.0);
        // The newer result is saved first, so the order printed must come from the dates and not
        // from the order of saving.
        ASSERT_TRUE(store->add(newer) && store->add(older));
    }
    struct Case {
        std::vector<std::string> arguments;
        // Empty when the arguments do not ask for the export at all, and 2 when they ask for it
        // without naming a folder.
        std::optional<int> status;
        std::string output;
    };
    const std::string expected = "date,test,eye,correction,result,detail\n"
                                 "2026-12-20T10:00:00Z,acuity,right,none,a result,a detail\n"
                                 "2026-12-21T10:00:00Z,acuity,left,none,a result,a detail\n";
    // The two options may come in either order, but --documents needs a value after it.
    const Case cases[] = {
        { { "--results", "--documents", folder.path() }, 0, expected },
        { { "--documents", folder.path(), "--results" }, 0, expected },
        { { "--results", "--headless" }, 2, "" },
        { { "--results", "--documents" }, 2, "" },
        { { "--headless", "--documents", folder.path() }, std::nullopt, "" },
    };
    for (const Case& c : cases) {
        // The first entry stands for the program's name. The others point into the case's own
        // strings, which outlive the call.
        std::vector<const char*> argv { "kestrova" };
        for (const std::string& argument : c.arguments)
            argv.push_back(argument.c_str());
        std::ostringstream output;
        std::ostringstream errors;
        EXPECT_EQ(ResultsExport::runCommand(static_cast<int>(argv.size()), argv.data(), output, errors), c.status) << c.arguments[0] << c.arguments[1];
        EXPECT_EQ(output.str(), c.output);
        // Something is written to the error stream exactly when the status is 2.
        EXPECT_EQ(errors.str().empty(), c.status != 2) << errors.str();
    }
    // The documents folder is a setting of the whole process. Clearing it keeps later tests away
    // from this temporary folder.
    NSSetDocumentDirectory({});
}

}

// A results store killed in the middle of saving keeps every result whose save had finished, and
// stays a store that opens without being moved aside.
#include "Classes/ResultStore.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/reliability/KilledWorker.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <unistd.h>

namespace {

// Saves results over and over, telling the pipe each one's identifier once it is saved; never returns.
[[noreturn]] void saveForever(const std::string& folder, int progress)
{
    auto store = ResultStore::open(folder, 0);
    if (!store)
        _exit(1);
    for (;;) {
        TestResult result;
        result.date = "2026-12-21T16:45:03Z";
        result.test = TestResult::testAcuity;
        result.eye = "right";
        result.result = "0.10 logMAR (20/25)";
        // Long enough that a save spans several pages.
        result.detail = std::string(3000, 'd');
        result.logMAR = 0.1;
        if (!(*store)->add(result))
            _exit(1);
        reportFinished(progress, result.identifier);
    }
}

TEST(ResultStoreKill, EveryFinishedSaveSurvivesEachOf60KillsDuringSaves)
{
    TemporaryFolder folder;
    std::set<std::int64_t> finished;
    std::mt19937 random(29);
    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE(kill);
        KilledWorker saver = runUntilKilled([&folder](int progress) { saveForever(folder.path(), progress); }, random, 3, 200000);
        EXPECT_TRUE(saver.diedOfTheKill);
        finished.insert(saver.reports.begin(), saver.reports.end());

        auto store = ResultStore::open(folder.path(), 0);
        ASSERT_TRUE(store) << store.error();
        EXPECT_FALSE((*store)->takeNotice()) << "the store was moved aside";
        std::set<std::int64_t> kept;
        for (const TestResult& result : (*store)->resultsNewestFirst())
            kept.insert(result.identifier);
        for (std::int64_t identifier : finished)
            ASSERT_TRUE(kept.count(identifier)) << "result " << identifier << " was lost";
    }
}

}

// A results store killed in the middle of saving keeps every result whose save had finished, and
// stays a store that opens without being moved aside.
#include "Classes/ResultStore.h"
#include "tests/Platform/Foundation/TemporaryFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Saves results over and over, telling the pipe each one's identifier once it is saved; never returns.
[[noreturn]] void saveForever(const std::string& folder, int progress)
{
    std::string error;
    std::unique_ptr<ResultStore> store = ResultStore::open(folder, 0, error);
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
        if (!store->add(result, error))
            _exit(1);
        std::int64_t saved = result.identifier;
        if (write(progress, &saved, sizeof saved) != sizeof saved)
            _exit(1);
    }
}

TEST(ResultStoreKill, EveryFinishedSaveSurvivesEachOf60KillsDuringSaves)
{
    TemporaryFolder folder;
    std::set<std::int64_t> finished;
    std::mt19937 random(29);
    for (int kill = 0; kill < 60; ++kill) {
        SCOPED_TRACE(kill);
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(progress[0]);
            saveForever(folder.path(), progress[1]);
        }
        close(progress[1]);
        int savesToWaitFor = std::uniform_int_distribution<int>(1, 3)(random);
        std::int64_t saved = 0;
        for (int saves = 0; saves < savesToWaitFor; ++saves) {
            ASSERT_EQ(read(progress[0], &saved, sizeof saved), static_cast<ssize_t>(sizeof saved));
            finished.insert(saved);
        }
        volatile int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        while (spin > 0)
            spin = spin - 1;
        ::kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFSIGNALED(status));
        // Saves reported before the kill landed count as finished too.
        while (read(progress[0], &saved, sizeof saved) == static_cast<ssize_t>(sizeof saved))
            finished.insert(saved);
        close(progress[0]);

        std::string error;
        std::unique_ptr<ResultStore> store = ResultStore::open(folder.path(), 0, error);
        ASSERT_TRUE(store) << error;
        EXPECT_FALSE(store->takeNotice()) << "the store was moved aside";
        std::set<std::int64_t> kept;
        for (const TestResult& result : store->resultsNewestFirst())
            kept.insert(result.identifier);
        for (std::int64_t identifier : finished)
            ASSERT_TRUE(kept.count(identifier)) << "result " << identifier << " was lost";
    }
}

}

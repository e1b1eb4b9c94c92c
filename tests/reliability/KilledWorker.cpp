/*
 * Forks a child that does the work and writes fixed-size reports to a pipe, while the parent reads
 * some of them, spins for a random while, kills and reaps the child, then drains what is left in
 * the pipe.
 */
#include "tests/reliability/KilledWorker.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

void reportFinished(int progress, std::int64_t value)
{
    if (write(progress, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
        _exit(1);
}

KilledWorker runUntilKilled(const std::function<void(int progress)>& work, std::mt19937& random, int reportsToWaitFor, int longestSpin)
{
    KilledWorker worker;
    int progress[2];
    if (pipe(progress) != 0) {
        ADD_FAILURE() << "no pipe";
        return worker;
    }
    pid_t child = fork();
    if (child == 0) {
        close(progress[0]);
        work(progress[1]);
        _exit(1);
    }
    // The parent's copy of the write end must go, or the reads below would wait forever instead of
    // meeting end of file once the child is dead.
    close(progress[1]);
    std::int64_t report = 0;
    // The kill lands somewhere in the work after the pieces waited for: the child does not wait.
    int waitFor = std::uniform_int_distribution<int>(1, reportsToWaitFor)(random);
    for (int reports = 0; child > 0 && reports < waitFor && read(progress[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report); ++reports)
        worker.reports.push_back(report);
    volatile int spin = std::uniform_int_distribution<int>(0, longestSpin)(random);
    while (spin > 0)
        spin = spin - 1;
    // A failed fork gives -1, and kill(-1) would signal every process it may reach.
    if (child > 0) {
        ::kill(child, SIGKILL);
        int status = 0;
        worker.diedOfTheKill = waitpid(child, &status, 0) == child && WIFSIGNALED(status);
    }
    // Reports written before the kill landed count as finished too.
    while (read(progress[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report))
        worker.reports.push_back(report);
    close(progress[0]);
    EXPECT_GT(child, 0) << "no child";
    return worker;
}

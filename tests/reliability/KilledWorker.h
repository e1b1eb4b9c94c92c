#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// A child process that works until it is killed with SIGKILL at a random moment, telling the
// parent after each piece of work it has finished, so that a test can check that nothing
// finished is lost.
struct KilledWorker {
    // What the child reported before it died, in order.
    std::vector<std::int64_t> reports;
    bool diedOfTheKill { false };
};

// The child's side: reports one finished piece of work; a parent gone ends the child.
void reportFinished(int progress, std::int64_t value);

// Runs `work` (which never returns and calls reportFinished) in a child, waits for 1 to
// `reportsToWaitFor` reports, lets it go on for a random while and kills it.
KilledWorker runUntilKilled(const std::function<void(int progress)>& work, std::mt19937& random, int reportsToWaitFor, int longestSpin);

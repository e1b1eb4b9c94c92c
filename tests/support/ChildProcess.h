#pragma once

#include <string>
#include <vector>

// Runs a program to its end with the given standard input, collecting what it writes.
struct ChildProcessResult {
    int exitStatus { -1 }; // -1 when it did not exit normally
    int signal { 0 };
    std::string output;
    std::string errors;
};

// A child still running after `timeLimitSeconds` (when given) is killed, so that a program that
// should have exited fails its test instead of hanging it.
ChildProcessResult runChildProcess(const std::vector<std::string>& arguments, const std::string& input, double timeLimitSeconds = 0);

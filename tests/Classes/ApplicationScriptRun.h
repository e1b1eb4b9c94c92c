#pragma once

#include "tests/support/ChildProcess.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The application run headless under a script, with what it printed sorted by kind.
struct ApplicationScriptRun {
    ChildProcessResult process;
    std::vector<nlohmann::json> stacks;
    std::vector<nlohmann::json> trees;
    std::vector<std::string> openedAddresses;
};

// Documents go to a fresh temporary folder unless one is given.
ApplicationScriptRun runApplicationScript(const std::string& script, const std::string& documentsFolder = {});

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

// Documents go to a fresh temporary folder unless one is given; `options` go before the script's
// (a taller screen: {"--height", "692"}).
ApplicationScriptRun runApplicationScript(const std::string& script, const std::string& documentsFolder = {},
    const std::vector<std::string>& options = {});

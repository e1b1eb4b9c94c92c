/*
 * Runs the built application as a child process, hands it the script and sorts the JSON lines it
 * prints into the fields of the result.
 */
#include "tests/Classes/ApplicationScriptRun.h"

#include "tests/support/TemporaryFolder.h"

#include <optional>
#include <sstream>

ApplicationScriptRun runApplicationScript(const std::string& script, const std::string& documentsFolder, const std::vector<std::string>& options)
{
    // Declared out here so that a temporary folder outlives the child process; it stays unset when
    // the caller gave a folder.
    std::optional<TemporaryFolder> temporaryDocuments;
    std::string documents = documentsFolder;
    if (documents.empty())
        documents = temporaryDocuments.emplace().path();

    ApplicationScriptRun run;
    std::vector<std::string> arguments { KESTROVA_EXECUTABLE, "--headless", "--documents", documents };
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), { "--script", "-" });
    run.process = runChildProcess(arguments, script);
    std::istringstream lines(run.process.output);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is no JSON gives a discarded value that matches no
        // branch below; it can still be read in run.process.output.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_array())
            run.stacks.push_back(parsed);
        else if (parsed.is_object() && parsed.contains("class"))
            run.trees.push_back(parsed);
        else if (parsed.is_object() && parsed.value("event", "") == "openURL")
            run.openedAddresses.push_back(parsed.value("url", ""));
    }
    return run;
}

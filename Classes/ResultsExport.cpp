/*
 * Prints the stored results as comma-separated text for the command line. Arguments are checked
 * first, then the documents folder is redirected if asked, and only then is the store opened,
 * since it is looked up in that folder. The rows come back newest first, are reversed, and go
 * through csv, which sends each value through field for quoting.
 */
#include "Classes/ResultsExport.h"

#include "Classes/ResultStore.h"
#include "Platform/Foundation/NSPathUtilities.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {

// Quotes only where needed: a, b becomes "a, b", and a quote inside the text is doubled so that a
// reader does not take it for the closing one.
std::string field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char character : text) {
        if (character == '"')
            quoted.push_back('"');
        quoted.push_back(character);
    }
    quoted.push_back('"');
    return quoted;
}

}

namespace ResultsExport {

std::string csv(const std::vector<TestResult>& results)
{
    std::string text = header;
    text += "\n";
    for (const TestResult& result : results) {
        // These five values each bring a comma after them; the detail is written apart so that the
        // row does not end in one.
        for (const std::string* value : { &result.date, &result.test, &result.eye, &result.correction, &result.result }) {
            text += field(*value);
            text.push_back(',');
        }
        text += field(result.detail);
        text += "\n";
    }
    return text;
}

std::optional<int> runCommand(int argc, const char* const* argv, std::ostream& output, std::ostream& errors)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), "--results") == arguments.end())
        return std::nullopt;
    std::string documents;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--results")
            continue;
        // A missing or empty folder name falls through to the error below, which then names
        // --documents itself.
        if (arguments[i] == "--documents" && i + 1 < arguments.size() && !arguments[i + 1].empty()) {
            documents = arguments[++i];
            continue;
        }
        errors << "kestrova: --results takes only --documents DIR, not \"" << arguments[i] << "\"\n";
        // Status 2 means wrong arguments, 1 a store that did not open.
        return 2;
    }
    if (!documents.empty()) {
        std::error_code ignored;
        NSSetDocumentDirectory(std::filesystem::absolute(documents, ignored).string());
    }
    auto store = ResultStore::openInDocuments();
    if (!store) {
        errors << "kestrova: cannot read the results: " << store.error() << "\n";
        return 1;
    }
    // Oldest first, as a log is read.
    std::vector<TestResult> results = (*store)->resultsNewestFirst();
    std::reverse(results.begin(), results.end());
    output << csv(results);
    return 0;
}

}

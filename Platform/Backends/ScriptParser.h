#pragma once

#include "Platform/Backends/ScriptCommand.h"
#include "Platform/Foundation/NSResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the driver's command language, one line at a time. Words are split on blanks;
// a word in double quotes may hold blanks (and \" or \\ for a quote or a backslash).
class ScriptParser {
public:
    // The command of a line; nothing for a blank or comment line.
    using ParsedLine = NSResult<std::optional<ScriptCommand>>;
    static ParsedLine parseLine(std::string_view line);

    static NSResult<std::vector<std::string>> splitWords(std::string_view line);
};

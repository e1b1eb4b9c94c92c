#pragma once

#include "Platform/Backends/ScriptCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the driver's command language, one line at a time. Words are split on blanks;
// a word in double quotes may hold blanks (and \" or \\ for a quote or a backslash).
class ScriptParser {
public:
    // Nothing and an empty error for a blank or comment line; nothing and the reason for a bad line.
    static std::optional<ScriptCommand> parseLine(std::string_view line, std::string& error);

    static std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& error);
};

#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <nlohmann/json.hpp>
#include <string>

// The driver's JSON lines: objects keep their fields in the order they were written.
namespace ScriptJSON {

using Value = nlohmann::ordered_json;

// Compact, on one line; text that is not UTF-8 is mended rather than refused.
std::string line(const Value&);

// A point value with at most three decimals, so that 0.1f reads 0.1 and not 0.10000000149.
Value number(CGFloat);
Value rect(const CGRect&);

Value event(const char* name, const char* field, const std::string& text);

} // namespace ScriptJSON

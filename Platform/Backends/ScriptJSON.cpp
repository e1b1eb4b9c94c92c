/*
 * Builds the driver's JSON values and writes them out as single lines.
 */
#include "Platform/Backends/ScriptJSON.h"

#include <cmath>

namespace ScriptJSON {

std::string line(const Value& value)
{
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

Value number(CGFloat value)
{
    double rounded = std::round(static_cast<double>(value) * 1000) / 1000;
    // A whole value becomes an integer, so 320 reads 320 and not 320.0; the bound keeps the cast
    // within long long.
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
        return static_cast<long long>(rounded);
    return rounded;
}

Value rect(const CGRect& rect)
{
    return Value::array({ number(rect.origin.x), number(rect.origin.y), number(rect.size.width), number(rect.size.height) });
}

Value event(const char* name, const char* field, const std::string& text)
{
    Value object = Value::object();
    object["event"] = name;
    object[field] = text;
    return object;
}

} // namespace ScriptJSON

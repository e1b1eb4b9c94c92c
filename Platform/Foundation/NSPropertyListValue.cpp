#include "Platform/Foundation/NSPropertyListValue.h"

#include <cmath>
#include <limits>

std::optional<std::int64_t> NSPropertyListValue::integerValue() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&m_value))
        return *integer;
    if (const auto* flag = std::get_if<bool>(&m_value))
        return *flag ? 1 : 0;
    if (const auto* real = std::get_if<double>(&m_value)) {
        if (std::isnan(*real))
            return 0;
        // Clamped rather than undefined for reals beyond the 64-bit range.
        if (*real >= 9223372036854775807.0)
            return std::numeric_limits<std::int64_t>::max();
        if (*real <= -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*real);
    }
    return std::nullopt;
}

std::optional<double> NSPropertyListValue::doubleValue() const
{
    if (const auto* real = std::get_if<double>(&m_value))
        return *real;
    if (std::optional<std::int64_t> integer = integerValue())
        return static_cast<double>(*integer);
    return std::nullopt;
}

int NSPropertyListValue::intValue() const
{
    std::int64_t value = integerValue().value_or(0);
    // The low 32 bits, as a C conversion of a long value to int gives them.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

#pragma once

#include "Platform/Foundation/CFAbsoluteTime.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// One value of a property list: a boolean, an integer, a real, a string, data, a date, an array
// or a dictionary of such values.
class NSPropertyListValue {
public:
    using Array = std::vector<NSPropertyListValue>;
    using Dictionary = std::map<std::string, NSPropertyListValue>;
    using Data = std::vector<std::uint8_t>;
    struct Date {
        CFAbsoluteTime time { 0 };
        bool operator==(const Date&) const = default;
    };

    NSPropertyListValue()
        : m_value(false)
    {
    }
    NSPropertyListValue(bool value)
        : m_value(value)
    {
    }
    template<typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    NSPropertyListValue(T value)
        : m_value(static_cast<std::int64_t>(value))
    {
    }
    NSPropertyListValue(double value)
        : m_value(value)
    {
    }
    NSPropertyListValue(const char* value)
        : m_value(std::string(value))
    {
    }
    NSPropertyListValue(std::string value)
        : m_value(std::move(value))
    {
    }
    NSPropertyListValue(Data value)
        : m_value(std::move(value))
    {
    }
    NSPropertyListValue(Date value)
        : m_value(value)
    {
    }
    NSPropertyListValue(Array value)
        : m_value(std::move(value))
    {
    }
    NSPropertyListValue(Dictionary value)
        : m_value(std::move(value))
    {
    }

    bool isBoolean() const { return std::holds_alternative<bool>(m_value); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isNumber() const { return isBoolean() || isInteger() || isReal(); }

    // The value of a number (a real truncated toward zero, a boolean as 0 or 1); nothing otherwise.
    std::optional<std::int64_t> integerValue() const;
    std::optional<double> doubleValue() const;
    // As the platform's intValue: the number's value as an int, 0 for anything that is not a number.
    int intValue() const;

    const bool* boolean() const { return std::get_if<bool>(&m_value); }
    const std::string* string() const { return std::get_if<std::string>(&m_value); }
    const Data* data() const { return std::get_if<Data>(&m_value); }
    const Date* date() const { return std::get_if<Date>(&m_value); }
    const Array* array() const { return std::get_if<Array>(&m_value); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&m_value); }

    bool operator==(const NSPropertyListValue&) const = default;

private:
    std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary> m_value;
};

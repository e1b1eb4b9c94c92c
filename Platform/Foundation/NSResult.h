#pragma once

#include <string>
#include <utility>
#include <variant>

// What work that can fail hands back: its value, or why it failed in words a person can read.
// The one way every layer reports a failure that is not a programmer's error (those assert).
//
//   NSResult<Data> read(...);           if (auto data = read(...)) use(*data); else report(data.error());
//   NSResult<void> copy(...);           return NSResult<void>::failure("cannot copy " + path);

// A failure that a result of any kind takes, for code that forms its reasons in one place and
// hands them back from functions of several result types: return NSFailure { "why" };
struct NSFailure {
    std::string reason;
};

template<typename T>
class [[nodiscard]] NSResult {
public:
    NSResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    NSResult(NSFailure failure)
        : m_state(std::in_place_index<1>, std::move(failure))
    {
    }
    static NSResult failure(std::string reason) { return NSFailure { std::move(reason) }; }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only on success.
    T& value() { return std::get<0>(m_state); }
    const T& value() const { return std::get<0>(m_state); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only on failure.
    const std::string& error() const { return std::get<1>(m_state).reason; }

private:
    std::variant<T, NSFailure> m_state;
};

template<>
class [[nodiscard]] NSResult<void> {
public:
    NSResult() = default;
    NSResult(NSFailure failure)
        : m_failed(true)
        , m_reason(std::move(failure.reason))
    {
    }
    static NSResult success() { return {}; }
    static NSResult failure(std::string reason) { return NSFailure { std::move(reason) }; }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_reason; }

private:
    bool m_failed { false };
    std::string m_reason;
};

#pragma once

#include "Platform/Foundation/NSString.h"

#include <exception>
#include <string>

inline constexpr const char* NSInternalInconsistencyException = "NSInternalInconsistencyException";

// The platform's exception: a name and a reason. Nothing in the application catches one; an
// exception that escapes ends the process with its name and reason on standard error.
class NSException : public std::exception {
public:
    NSException(std::string name, std::string reason);
    NSException(const NSException&);
    NSException(NSException&&) noexcept;
    NSException& operator=(const NSException&) = default;
    NSException& operator=(NSException&&) = default;
    ~NSException() override;

    const std::string& name() const { return m_name; }
    const std::string& reason() const { return m_reason; }
    const char* what() const noexcept override { return m_reason.c_str(); }

    [[noreturn]] void raise() const { throw *this; }

    template<typename... Args>
    [[noreturn]] static void raise(std::string name, std::string_view format, const Args&... arguments)
    {
        throw NSException(std::move(name), NSString::stringWithFormat(format, arguments...));
    }

private:
    std::string m_name;
    std::string m_reason;
};

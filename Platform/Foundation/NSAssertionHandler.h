#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSString.h"

#include <string>
#include <string_view>

// Reports a failed internal-consistency check: writes
// "*** Assertion failure in <method>, <file>:<line>" and the description to standard error, then
// raises an NSInternalInconsistencyException whose reason is the description.
class NSAssertionHandler : public NSObject {
public:
    static NSAssertionHandler& currentHandler();

    template<typename... Args>
    [[noreturn]] void handleFailureInMethod(std::string_view method, const NSObject* object, std::string_view file,
        int lineNumber, std::string_view format, const Args&... arguments)
    {
        fail(method, object, file, lineNumber, NSString::stringWithFormat(format, arguments...));
    }

    template<typename... Args>
    [[noreturn]] void handleFailureInFunction(std::string_view function, std::string_view file, int lineNumber,
        std::string_view format, const Args&... arguments)
    {
        fail(function, nullptr, file, lineNumber, NSString::stringWithFormat(format, arguments...));
    }

private:
    [[noreturn]] void fail(std::string_view method, const NSObject* object, std::string_view file, int lineNumber,
        const std::string& description);
};

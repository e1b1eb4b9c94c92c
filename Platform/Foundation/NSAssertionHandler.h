#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSString.h"

#include <string>
#include <string_view>

// A programmer's error: the file and line are filled in. `method` names the message or function
// as the report shows it; the format and its arguments describe what is wrong.
#define NSAssertionFailure(method, ...) \
    NSAssertionHandler::currentHandler().handleFailureInFunction(method, NSAssertionHandler::sourceFile(__FILE__), __LINE__, __VA_ARGS__)
#define NSAssertionFailureInMethod(method, object, ...) \
    NSAssertionHandler::currentHandler().handleFailureInMethod(method, object, NSAssertionHandler::sourceFile(__FILE__), __LINE__, __VA_ARGS__)
#define NSAssert(condition, method, ...) \
    do {                                  \
        if (!(condition))                 \
            NSAssertionFailure(method, __VA_ARGS__); \
    } while (false)

// A report that names a fixed place instead of where the check is written: the few reports whose
// file and line the people reading the log (and the tests) know them by.
struct NSAssertionPlace {
    const char* file;
    int line;
};
#define NSAssertInMethodAt(condition, place, method, object, ...)                                                        \
    do {                                                                                                                 \
        if (!(condition))                                                                                                \
            NSAssertionHandler::currentHandler().handleFailureInMethod(method, object, (place).file, (place).line, __VA_ARGS__); \
    } while (false)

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

    // A source file as the report names it: from the repository's root, without its extension
    // ("Platform/UIKit/UIApplication"), however the compiler was handed the path.
    static std::string sourceFile(std::string_view compiledPath);

private:
    [[noreturn]] void fail(std::string_view method, const NSObject* object, std::string_view file, int lineNumber,
        const std::string& description);
};

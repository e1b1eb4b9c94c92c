#include "Platform/Foundation/NSAssertionHandler.h"

#include "Platform/Foundation/NSException.h"
#include "Platform/Foundation/NSLog.h"

NSAssertionHandler& NSAssertionHandler::currentHandler()
{
    // Reachable until exit, never freed: failures may be reported while statics are torn down.
    static NSAssertionHandler* handler = new NSAssertionHandler;
    return *handler;
}

std::string NSAssertionHandler::sourceFile(std::string_view path)
{
    // This file's own path tells where the repository's root lies in the paths the build uses.
    constexpr std::string_view ownPath = __FILE__;
    constexpr std::string_view ownName = "Platform/Foundation/NSAssertionHandler.cpp";
    std::string_view root = ownPath.size() >= ownName.size() ? ownPath.substr(0, ownPath.size() - ownName.size()) : std::string_view();
    if (!root.empty() && path.substr(0, root.size()) == root)
        path.remove_prefix(root.size());
    while (path.substr(0, 3) == "../")
        path.remove_prefix(3);
    while (path.substr(0, 2) == "./")
        path.remove_prefix(2);
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        path = path.substr(0, dot);
    return std::string(path);
}

void NSAssertionHandler::fail(std::string_view method, const NSObject*, std::string_view file, int lineNumber,
    const std::string& description)
{
    NSLog("*** Assertion failure in %@, %@:%i", method, file, lineNumber);
    NSLog("%@", description);
    throw NSException(NSInternalInconsistencyException, description);
}

#include "Platform/Foundation/NSAssertionHandler.h"

#include "Platform/Foundation/NSException.h"
#include "Platform/Foundation/NSLog.h"

NSAssertionHandler& NSAssertionHandler::currentHandler()
{
    // Reachable until exit, never freed: failures may be reported while statics are torn down.
    static NSAssertionHandler* handler = new NSAssertionHandler;
    return *handler;
}

void NSAssertionHandler::fail(std::string_view method, const NSObject*, std::string_view file, int lineNumber,
    const std::string& description)
{
    NSLog("*** Assertion failure in %@, %@:%i", method, file, lineNumber);
    NSLog("%@", description);
    throw NSException(NSInternalInconsistencyException, description);
}

#include "Platform/Foundation/NSException.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void terminateWithUncaughtException()
{
    if (std::exception_ptr exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const NSException& uncaught) {
            std::fprintf(stderr, "*** Terminating app due to uncaught exception '%s', reason: '%s'\n",
                uncaught.name().c_str(), uncaught.reason().c_str());
        } catch (const std::exception& uncaught) {
            std::fprintf(stderr, "*** Terminating app due to uncaught exception '%s'\n", uncaught.what());
        } catch (...) {
            std::fputs("*** Terminating app due to an uncaught exception of unknown type\n", stderr);
        }
    } else {
        std::fputs("*** Terminating app\n", stderr);
    }
    std::fflush(stderr);
    std::abort();
}

// Any program that can raise an NSException links this file, so the handler is in place before main().
const std::terminate_handler previousTerminateHandler = std::set_terminate(terminateWithUncaughtException);

}

NSException::NSException(std::string name, std::string reason)
    : m_name(std::move(name))
    , m_reason(std::move(reason))
{
    (void)previousTerminateHandler;
}

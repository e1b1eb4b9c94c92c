#include "Platform/Foundation/NSException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Every NSException object alive, oldest first. When an exception meets a noexcept frame, an
// optimised build may end the process without the exception being current; the one thrown last
// is then still alive, since nothing finished handling it.
std::vector<const NSException*>& liveExceptions()
{
    static auto* exceptions = new std::vector<const NSException*>;
    return *exceptions;
}

void report(const NSException& uncaught)
{
    std::fprintf(stderr, "*** Terminating app due to uncaught exception '%s', reason: '%s'\n", uncaught.name().c_str(),
        uncaught.reason().c_str());
}

[[noreturn]] void terminateWithUncaughtException()
{
    if (std::exception_ptr exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const NSException& uncaught) {
            report(uncaught);
        } catch (const std::exception& uncaught) {
            std::fprintf(stderr, "*** Terminating app due to uncaught exception '%s'\n", uncaught.what());
        } catch (...) {
            std::fputs("*** Terminating app due to an uncaught exception of unknown type\n", stderr);
        }
    } else if (!liveExceptions().empty()) {
        report(*liveExceptions().back());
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
    liveExceptions().push_back(this);
}

NSException::NSException(const NSException& other)
    : std::exception(other)
    , m_name(other.m_name)
    , m_reason(other.m_reason)
{
    liveExceptions().push_back(this);
}

NSException::NSException(NSException&& other) noexcept
    : std::exception(other)
    , m_name(std::move(other.m_name))
    , m_reason(std::move(other.m_reason))
{
    // Moving can only happen while the exception is being thrown; losing track of it then is
    // better than failing the throw.
    try {
        liveExceptions().push_back(this);
    } catch (...) {
    }
}

NSException::~NSException()
{
    auto& exceptions = liveExceptions();
    auto found = std::find(exceptions.rbegin(), exceptions.rend(), this);
    if (found != exceptions.rend())
        exceptions.erase(std::next(found).base());
}

/*
 * Formats a log line, writes it to standard error, then passes the bare message to the
 * process-wide hook if one is set.
 */
#include "Platform/Foundation/NSLog.h"

#include "Platform/Foundation/CFAbsoluteTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

NSLogHook& logHook()
{
    // Never deleted, so logging still works during static destruction.
    static NSLogHook* hook = new NSLogHook;
    return *hook;
}

std::string timestamp()
{
    double unixTime = CFAbsoluteTimeGetCurrent() + kCFAbsoluteTimeIntervalSince1970;
    // Rounding down keeps the fraction non-negative even for times before 1970.
    double wholeSeconds = std::floor(unixTime);
    auto seconds = static_cast<std::time_t>(wholeSeconds);
    int milliseconds = static_cast<int>((unixTime - wholeSeconds) * 1000.0);
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[40];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d", milliseconds > 999 ? 999 : milliseconds);
    return text;
}

}

void NSLogMessage(std::string_view message)
{
    // The line is built whole and written in one call, which keeps its parts together.
    std::string line = NSString::stringWithFormat("%@ kestrova[%i] %@\n", timestamp(), static_cast<int>(getpid()), message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (NSLogHook& hook = logHook())
        hook(message);
}

void NSLogSetHook(NSLogHook hook)
{
    logHook() = std::move(hook);
}

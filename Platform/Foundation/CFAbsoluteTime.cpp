/*
 * Counts whole microseconds since the Unix epoch, turns them into seconds and shifts them to the
 * 2001 epoch.
 */
#include "Platform/Foundation/CFAbsoluteTime.h"

#include <chrono>

CFAbsoluteTime CFAbsoluteTimeGetCurrent()
{
    using namespace std::chrono;
    auto sinceUnixEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return static_cast<double>(sinceUnixEpoch.count()) / 1e6 - kCFAbsoluteTimeIntervalSince1970;
}

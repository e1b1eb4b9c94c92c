/*
 * Gives the steady clock's time since its epoch in seconds.
 */
#include "Platform/Foundation/NSSystemClock.h"

#include <chrono>

double NSSystemClock::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

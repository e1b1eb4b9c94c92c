/*
 * Advances a manual clock, directly or by letting the main run loop step it.
 */
#include "Platform/Foundation/NSManualClock.h"

#include "Platform/Foundation/NSRunLoop.h"

#include <algorithm>

void NSManualClock::advance(double seconds)
{
    double until = m_now + std::max(0.0, seconds);
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    if (&loop.clock() != this) {
        m_now = until;
        return;
    }
    // Work run by the loop may release the clock's last other reference.
    Ref protectedThis { *this };
    loop.runUntil(*this, until);
}

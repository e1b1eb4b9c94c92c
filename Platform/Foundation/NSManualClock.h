#pragma once

#include "Platform/Foundation/NSClock.h"

// A clock that moves only when told to.
class NSManualClock final : public NSClock {
public:
    explicit NSManualClock(double start = 0)
        : m_now(start)
    {
    }

    double now() const override { return m_now; }

    // Moves time forward by `seconds`. When this clock drives the main run loop, everything that
    // falls due meanwhile (timers, delayed messages, animation frames on the 1/60 s grid, soon
    // work) runs in time order, each with the clock standing at its own due time.
    void advance(double seconds);

private:
    friend class NSRunLoop;
    void setNow(double now) { m_now = now; }

    double m_now;
};

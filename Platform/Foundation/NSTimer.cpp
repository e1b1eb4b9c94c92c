/*
 * Runs an action on the main run loop, once or repeatedly, with one call scheduled ahead at a
 * time. A repeating timer schedules its next call as it fires. The stored action also marks the
 * timer as valid, so clearing it ends the timer.
 */
#include "Platform/Foundation/NSTimer.h"

#include <algorithm>
#include <cmath>

namespace {

// As on the platform, a repeating timer of no interval still leaves time for other work.
constexpr double shortestRepeatInterval = 0.0001;

}

NSTimer::NSTimer(double interval, bool repeats, RefPtr<NSObject> userInfo, Action action)
    : m_interval(std::max(0.0, interval))
    , m_repeats(repeats)
    , m_userInfo(std::move(userInfo))
    , m_action(std::move(action))
{
    if (m_repeats)
        m_interval = std::max(m_interval, shortestRepeatInterval);
}

Ref<NSTimer> NSTimer::schedule(double seconds, bool repeats, RefPtr<NSObject> userInfo, Action action)
{
    Ref<NSTimer> timer = adoptRef(*new NSTimer(seconds, repeats, std::move(userInfo), std::move(action)));
    timer->m_fireDate = NSRunLoop::mainRunLoop().now() + timer->m_interval;
    timer->arm();
    return timer;
}

void NSTimer::arm()
{
    Ref<NSTimer> protectedTimer { *this };
    m_scheduled = NSRunLoop::mainRunLoop().schedule(m_fireDate, [protectedTimer] { protectedTimer->fire(); }, this);
}

void NSTimer::fire()
{
    m_scheduled = 0;
    if (!m_action)
        return;
    Ref protectedThis { *this };
    // A copy, since the action may invalidate the timer and so clear m_action while it runs.
    Action action = m_action;
    if (m_repeats) {
        double now = NSRunLoop::mainRunLoop().now();
        // Fire dates stay on the timer's own grid; ones missed while busy are skipped.
        m_fireDate += m_interval;
        // With an interval of 1, a new date of 11 and now at 13.5, floor(2.5 + 1) adds 3 and gives
        // 14.
        if (m_fireDate <= now)
            m_fireDate += m_interval * std::floor((now - m_fireDate) / m_interval + 1);
        // Armed before the action runs, so that an action that invalidates the timer also cancels
        // this next call.
        arm();
        action(*this);
        return;
    }
    m_action = nullptr;
    action(*this);
    m_userInfo = nullptr;
}

void NSTimer::invalidate()
{
    Ref protectedThis { *this };
    if (m_scheduled)
        NSRunLoop::mainRunLoop().cancel(std::exchange(m_scheduled, 0));
    // Destroyed on return, after the fields are cleared and while protectedThis still holds the
    // timer.
    Action released = std::exchange(m_action, nullptr);
    m_userInfo = nullptr;
}

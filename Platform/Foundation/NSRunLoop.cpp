/*
 * Runs callbacks by time on a single clock, one turn after another. runOnce performs a turn; run
 * repeats turns with waits between them, and runUntil repeats them while moving a manual clock.
 * m_calls, sorted by due time and then identifier, holds the pending calls, and m_dueTimes finds a
 * call's time from its identifier, so the two must change together. Callbacks may schedule, cancel
 * or remove entries, so they are taken out of the containers, or copied, before they run.
 */
#include "Platform/Foundation/NSRunLoop.h"

#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSSystemClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

NSRunLoop& NSRunLoop::mainRunLoop()
{
    // Never destroyed: pending calls may hold objects whose destructors need other services.
    static NSRunLoop* loop = new NSRunLoop;
    return *loop;
}

NSRunLoop::NSRunLoop()
    : m_clock(makeRef<NSSystemClock>())
{
}

void NSRunLoop::reset(Ref<NSClock> clock)
{
    // Moved out first: destroying a callback may release an object that schedules or cancels.
    auto calls = std::exchange(m_calls, {});
    auto soonWork = std::exchange(m_soonWork, {});
    auto observers = std::exchange(m_frameObservers, {});
    m_dueTimes.clear();
    m_clock = std::move(clock);
    m_stopped = false;
}

NSRunLoop::Identifier NSRunLoop::schedule(double dueTime, Callback callback, const void* owner)
{
    Identifier identifier = ++m_lastIdentifier;
    // The identifier in the key makes calls with the same due time distinct and runs them in the
    // order they were scheduled.
    m_calls.emplace(Key { dueTime, identifier }, Call { std::move(callback), owner });
    m_dueTimes.emplace(identifier, dueTime);
    return identifier;
}

NSRunLoop::Identifier NSRunLoop::scheduleAfter(double delay, Callback callback, const void* owner)
{
    return schedule(now() + std::max(0.0, delay), std::move(callback), owner);
}

bool NSRunLoop::cancel(Identifier identifier)
{
    auto found = m_dueTimes.find(identifier);
    if (found == m_dueTimes.end())
        return false;
    auto call = m_calls.find(Key { found->second, identifier });
    m_dueTimes.erase(found);
    // Held until the function returns, when both maps already agree: destroying the callback may
    // release an object that calls back into the loop.
    Call cancelled = std::move(call->second);
    m_calls.erase(call);
    return true;
}

std::size_t NSRunLoop::cancelAll(const void* owner)
{
    // Keeps the callbacks alive until the loop is over; a destructor that cancelled another call
    // midway could invalidate the iterator. A null owner matches the calls scheduled without one.
    std::vector<Call> cancelled;
    for (auto call = m_calls.begin(); call != m_calls.end();) {
        if (call->second.owner == owner) {
            m_dueTimes.erase(call->first.second);
            cancelled.push_back(std::move(call->second));
            call = m_calls.erase(call);
        } else {
            ++call;
        }
    }
    return cancelled.size();
}

void NSRunLoop::performSoon(Callback callback)
{
    m_soonWork.push_back(std::move(callback));
}

NSRunLoop::Identifier NSRunLoop::addFrameObserver(std::function<void(double frameTime)> observer)
{
    // The first observer starts at the next grid point strictly after now: at 1.0 s the index is
    // 61, so the frame is due at 61/60 s. Later observers join the running grid.
    if (m_frameObservers.empty())
        m_nextFrameIndex = static_cast<std::int64_t>(std::floor(now() * framesPerSecond)) + 1;
    Identifier identifier = ++m_lastIdentifier;
    m_frameObservers.emplace(identifier, std::move(observer));
    return identifier;
}

void NSRunLoop::removeFrameObserver(Identifier identifier)
{
    auto found = m_frameObservers.find(identifier);
    if (found == m_frameObservers.end())
        return;
    auto removed = std::move(found->second);
    m_frameObservers.erase(found);
}

std::optional<double> NSRunLoop::nextFrameTime() const
{
    if (m_frameObservers.empty())
        return std::nullopt;
    return static_cast<double>(m_nextFrameIndex) / framesPerSecond;
}

std::optional<double> NSRunLoop::nextDueTime() const
{
    if (!m_soonWork.empty())
        return now();
    std::optional<double> due = nextFrameTime();
    if (!m_calls.empty() && (!due || m_calls.begin()->first.first < *due))
        due = m_calls.begin()->first.first;
    return due;
}

void NSRunLoop::runFrame(double frameTime)
{
    // A frame missed while the process was busy is skipped, not caught up.
    m_nextFrameIndex = std::max(m_nextFrameIndex + 1, static_cast<std::int64_t>(std::floor(now() * framesPerSecond)) + 1);
    // Observers may add or remove observers while they run, so the identifiers are listed first:
    // one added now waits for the next frame, one removed now is skipped.
    std::vector<Identifier> observers;
    for (auto& [identifier, observer] : m_frameObservers)
        observers.push_back(identifier);
    for (Identifier identifier : observers) {
        auto found = m_frameObservers.find(identifier);
        if (found == m_frameObservers.end())
            continue;
        // A copy, so that an observer can remove itself without destroying the function being run.
        auto observer = found->second;
        observer(frameTime);
    }
}

void NSRunLoop::runOnce()
{
    // Fixed for the whole turn, so slow callbacks do not make further calls due within it.
    double turnTime = now();
    auto soonWork = std::exchange(m_soonWork, {});
    for (Callback& work : soonWork) {
        Callback running = std::move(work);
        running();
    }

    // Taken after the soon work: calls it scheduled may still run in this turn, while those
    // scheduled from here on have higher identifiers and wait.
    Identifier lastBeforeTurn = m_lastIdentifier;
    bool frameDone = false;
    for (;;) {
        // Searched anew each time because a callback may have changed the map. The search stops at
        // the first entry past turnTime or the first one old enough to run.
        auto call = std::find_if(m_calls.begin(), m_calls.end(), [&](auto& entry) {
            return entry.first.first > turnTime || entry.first.second <= lastBeforeTurn;
        });
        bool callDue = call != m_calls.end() && call->first.first <= turnTime;
        std::optional<double> frameTime = frameDone ? std::nullopt : nextFrameTime();
        bool frameDue = frameTime && *frameTime <= turnTime;
        if (frameDue && (!callDue || *frameTime < call->first.first)) {
            frameDone = true;
            runFrame(*frameTime);
            continue;
        }
        if (!callDue)
            break;
        // Removed from both maps before it runs, so the callback finds itself no longer scheduled
        // and may schedule its successor.
        m_dueTimes.erase(call->first.second);
        Call running = std::move(call->second);
        m_calls.erase(call);
        running.callback();
    }

    if (m_redrawHook) {
        Callback hook = m_redrawHook;
        hook();
    }
}

void NSRunLoop::runUntil(NSManualClock& clock, double until)
{
    for (;;) {
        std::optional<double> due = nextDueTime();
        if (!due || *due > until)
            break;
        // An overdue call must not move the clock backwards.
        clock.setNow(std::max(clock.now(), *due));
        runOnce();
    }
    clock.setNow(until);
}

void NSRunLoop::run()
{
    // A stop() made before run() has no effect.
    m_stopped = false;
    while (!m_stopped) {
        runOnce();
        // Without this check a stop during the turn would still sit through the wait.
        if (m_stopped)
            break;
        std::optional<double> due = nextDueTime();
        std::optional<double> timeout;
        if (due)
            timeout = std::max(0.0, *due - now());
        // With neither an event source nor anything due, nothing could start another turn, so
        // run() returns.
        if (m_eventSource)
            m_eventSource->waitForEvents(timeout);
        else if (timeout)
            std::this_thread::sleep_for(std::chrono::duration<double>(*timeout));
        else
            break;
    }
}

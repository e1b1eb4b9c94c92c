#pragma once

#include "Platform/Foundation/NSClock.h"
#include "Platform/Foundation/NSEventSource.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

// The main thread's run loop. One turn runs, at the clock's current time:
//   1. the soon work queued before the turn began, in the order it was queued;
//   2. every scheduled call and the animation frame that are due, in time order (a frame after
//      the calls due at the same instant); work added during the turn waits for the next turn;
//   3. the redraw hook.
//
// How a backend drives it:
//   - A windowed backend installs its NSEventSource (setEventSource) and calls run(). Between
//     turns run() asks the source to wait until the next due time (nextDueTime()), or without a
//     time limit when nothing is due, so an idle application uses no processor. The source
//     dispatches the input it received; the next turn then runs what that input set going and
//     redraws. stop() ends run() after the current turn.
//   - A headless backend runs the loop on an NSManualClock (reset(clock)) and moves time with
//     NSManualClock::advance(seconds), which runs one turn at each due time on the way. Input it
//     injects is followed by runOnce() so that its effects and the redraw happen at once.
//
// Ownership: a scheduled callback (and whatever it captures) lives until it has run or has been
// cancelled; cancelling a call that is due but has not run yet means it never runs.
class NSManualClock;

class NSRunLoop {
public:
    using Callback = std::function<void()>;
    // Identifies a scheduled call or a frame observer; 0 is never used.
    using Identifier = std::uint64_t;

    static constexpr double framesPerSecond = 60.0;

    static NSRunLoop& mainRunLoop();

    NSClock& clock() const { return m_clock.get(); }
    double now() const { return m_clock->now(); }
    // Drops every scheduled call, soon work and frame observer, and takes time from `clock` from
    // now on. The redraw hook and the event source stay.
    void reset(Ref<NSClock> clock);

    // Runs `callback` once the clock has reached `dueTime`. `owner` groups calls for cancelAll.
    Identifier schedule(double dueTime, Callback callback, const void* owner = nullptr);
    Identifier scheduleAfter(double delay, Callback callback, const void* owner = nullptr);
    // True when the call was still pending.
    bool cancel(Identifier);
    // Cancels every pending call of the owner; returns how many there were.
    std::size_t cancelAll(const void* owner);
    bool isScheduled(Identifier identifier) const { return m_dueTimes.count(identifier) != 0; }

    // Runs `callback` on the next turn.
    void performSoon(Callback callback);

    // While at least one observer is registered the loop produces frames on the 1/60 s grid of the
    // clock; each observer hears the frame's time. Frames stop when the last observer goes.
    Identifier addFrameObserver(std::function<void(double frameTime)> observer);
    void removeFrameObserver(Identifier);
    bool hasFrameObservers() const { return !m_frameObservers.empty(); }

    // Called at the end of every turn, e.g. to draw what changed.
    void setRedrawHook(Callback hook) { m_redrawHook = std::move(hook); }
    void setEventSource(NSEventSource* source) { m_eventSource = source; }

    // The earliest time at which something is due: now when soon work is waiting, nothing when
    // nothing is scheduled.
    std::optional<double> nextDueTime() const;

    void runOnce();
    void run();
    void stop() { m_stopped = true; }

private:
    friend class NSManualClock;

    struct Call {
        Callback callback;
        const void* owner;
    };
    using Key = std::pair<double, Identifier>;

    NSRunLoop();
    // Runs one turn at each due time up to `until`, then leaves the clock at `until`.
    void runUntil(NSManualClock&, double until);
    std::optional<double> nextFrameTime() const;
    void runFrame(double frameTime);

    Ref<NSClock> m_clock;
    Identifier m_lastIdentifier { 0 };
    std::map<Key, Call> m_calls;
    std::unordered_map<Identifier, double> m_dueTimes;
    std::deque<Callback> m_soonWork;
    std::map<Identifier, std::function<void(double)>> m_frameObservers;
    std::int64_t m_nextFrameIndex { 0 };
    Callback m_redrawHook;
    NSEventSource* m_eventSource { nullptr };
    bool m_stopped { false };
};

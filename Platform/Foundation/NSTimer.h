#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSRunLoop.h"

#include <functional>
#include <type_traits>

// A timer on the main run loop. The run loop holds a scheduled timer, and the timer holds its
// target and user info, until it has fired (one-shot) or is invalidated. An invalidated timer
// never fires, even when it was already due.
class NSTimer : public NSObject {
public:
    template<typename T>
    static Ref<NSTimer> scheduledTimerWithTimeInterval(double seconds, T& target, void (T::*selector)(NSTimer*),
        RefPtr<NSObject> userInfo, bool repeats)
    {
        static_assert(std::is_base_of_v<NSObject, T>);
        Ref<T> protectedTarget { target };
        return schedule(seconds, repeats, std::move(userInfo),
            [protectedTarget, selector](NSTimer& timer) { (protectedTarget.get().*selector)(&timer); });
    }

    void invalidate();
    bool isValid() const { return static_cast<bool>(m_action); }
    double timeInterval() const { return m_interval; }
    // On the run loop's clock.
    double fireDate() const { return m_fireDate; }
    NSObject* userInfo() const { return m_userInfo.get(); }

private:
    using Action = std::function<void(NSTimer&)>;

    NSTimer(double interval, bool repeats, RefPtr<NSObject> userInfo, Action);
    static Ref<NSTimer> schedule(double seconds, bool repeats, RefPtr<NSObject> userInfo, Action);
    void arm();
    void fire();

    double m_interval;
    bool m_repeats;
    RefPtr<NSObject> m_userInfo;
    Action m_action;
    double m_fireDate { 0 };
    NSRunLoop::Identifier m_scheduled { 0 };
};

#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/QuartzCore/CAMediaTimingFunction.h"

#include <functional>

// Animations begun together (a view animation block) that end together: the completion runs
// once, on the run loop, when the transaction has been committed and the last of its animations
// is over. `finished` is false when any of them was cut short by another one.
class CAAnimationTransaction : public NSObject {
public:
    using Completion = std::function<void(bool finished)>;

    CAAnimationTransaction(double duration, Ref<CAMediaTimingFunction>, Completion);

    // Changes made from now on animate with these.
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    CAMediaTimingFunction& timingFunction() const { return m_timingFunction; }
    void setTimingFunction(Ref<CAMediaTimingFunction> function) { m_timingFunction = std::move(function); }

    // Changes made to layers while the transaction is open (the innermost one, when several are)
    // animate as part of it.
    static CAAnimationTransaction* current();
    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    void open();
    // Closes it: no more animations join. A transaction without any ends on the next turn, finished.
    void commit();
    bool isCommitted() const { return m_committed; }
    bool hasEnded() const { return m_ended; }
    unsigned runningCount() const { return m_running; }

private:
    friend class CAAnimationEngine;
    void animationStarted() { ++m_running; }
    // `soon`: the animation was cut short inside someone's call; the completion waits for the next
    // turn of the run loop instead of running inside that call.
    void animationEnded(bool finished, bool soon);
    void endIfOver(bool soon);

    double m_duration;
    Ref<CAMediaTimingFunction> m_timingFunction;
    Completion m_completion;
    unsigned m_running { 0 };
    bool m_finished { true };
    bool m_committed { false };
    bool m_ended { false };
};

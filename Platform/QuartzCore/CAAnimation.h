#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/QuartzCore/CAMediaTimingFunction.h"

class CAAnimationDelegate;

// What every animation has: how long it runs, how its progress follows time, and who hears its end.
// An animation starts when it is added to a layer and runs on the display-link tick.
class CAAnimation : public NSObject {
public:
    static constexpr double defaultDuration = 0.25;

    double duration() const { return m_duration; }
    // Zero or less means the default duration.
    void setDuration(double duration) { m_duration = duration > 0 ? duration : defaultDuration; }
    // No timing function: linear.
    CAMediaTimingFunction* timingFunction() const { return m_timingFunction.get(); }
    void setTimingFunction(RefPtr<CAMediaTimingFunction> function) { m_timingFunction = std::move(function); }
    // Not owned by the animation; kept alive by it while it runs, until it has heard the end.
    CAAnimationDelegate* delegate() const { return m_delegate; }
    void setDelegate(CAAnimationDelegate* delegate) { m_delegate = delegate; }

    // The eased progress, 0...1, once `fraction` of the duration has passed.
    double progressAt(double fraction) const;

protected:
    CAAnimation() = default;

private:
    double m_duration { defaultDuration };
    RefPtr<CAMediaTimingFunction> m_timingFunction;
    CAAnimationDelegate* m_delegate { nullptr };
};

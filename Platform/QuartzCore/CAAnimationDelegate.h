#pragma once

class CAAnimation;

// Hears when an animation it was given to is over: `finished` is false when the animation was
// removed or replaced before its end.
class CAAnimationDelegate {
public:
    virtual void animationDidStop(CAAnimation*, bool finished) = 0;

protected:
    ~CAAnimationDelegate() = default;
};

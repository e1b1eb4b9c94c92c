#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSRunLoop.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAAnimation;
class CAAnimationTransaction;

// Runs every animation on one display-link tick: a frame observer of the main run loop that is
// registered while at least one animation runs and removed when the last one is over.
//
// An animation runs on a target (a layer) under a key; adding another one under the same target and
// key cuts the running one short. An animation that runs to its end tells its delegate finished =
// true during the frame that ends it; one cut short tells finished = false on the next turn of the
// run loop. The engine holds the target, the animation and its delegate until then.
class CAAnimationEngine {
public:
    // How a running animation shows itself on its target.
    class Effect {
    public:
        virtual ~Effect() = default;
        // `progress` is the eased progress, 0...1.
        virtual void show(double progress) = 0;
        // The animation is over, finished or not: the target shows itself as it is again.
        virtual void end() = 0;
    };

    // A movement without a set duration (a scroll view's glide, a fade that first waits): it
    // moves its target on every frame until it comes to rest.
    class Motion {
    public:
        virtual ~Motion() = default;
        // Shows the frame at `frameTime`; false once the movement is over.
        virtual bool step(double frameTime) = 0;
    };

    static CAAnimationEngine& shared();

    // Starts `animation` now and shows its first frame at once. `transaction`, when given, is told
    // of its end. One running under the same target and key is cut short first; being replaced by
    // an animation of the same transaction does not count as cut short.
    void add(NSObject& target, const std::string& key, CAAnimation&, std::unique_ptr<Effect>, CAAnimationTransaction* = nullptr);
    // Cuts the animation short. False when none runs under that key.
    bool remove(const NSObject& target, const std::string& key);
    CAAnimation* animationForKey(const NSObject& target, const std::string& key) const;
    size_t runningCount() const { return m_running.size(); }

    // Steps `motion` from the next frame on; one under the same target and key is dropped first.
    // The engine holds the target until the motion is over or removed.
    void addMotion(NSObject& target, const std::string& key, std::unique_ptr<Motion>);
    // False when none moves under that key. A motion may remove itself while it steps.
    bool removeMotion(const NSObject& target, const std::string& key);
    bool isTicking() const { return m_frameObserver != 0; }

private:
    struct Running;
    struct RunningMotion;

    CAAnimationEngine() = default;
    void tick(double frameTime);
    void stepMotions(double frameTime, const std::vector<std::uint64_t>& identifiers);
    RunningMotion* findMotion(const NSObject& target, const std::string& key) const;
    void dropMotion(RunningMotion&);
    void startTicking();
    void stopTickingIfIdle();
    std::unique_ptr<Running> take(const NSObject& target, const std::string& key);
    // `soon`: the end comes inside someone's call, so the messages wait for the next turn.
    void end(std::unique_ptr<Running>, bool finished, bool soon);

    std::vector<std::unique_ptr<Running>> m_running;
    std::vector<std::unique_ptr<RunningMotion>> m_motions;
    std::uint64_t m_lastIdentifier { 0 };
    NSRunLoop::Identifier m_frameObserver { 0 };
};

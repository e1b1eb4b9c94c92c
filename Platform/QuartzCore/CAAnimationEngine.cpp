/*
 * Drives keyed animations and open-ended motions from one frame observer. add() and addMotion()
 * put a record in their list and start the ticking; tick() then shows, steps or ends each record
 * until both lists are empty. Effects, delegates and motions may call back into the engine, so the
 * loops hold identifiers rather than iterators and look every record up again. An animation's
 * record leaves the list before its end is announced.
 */
#include "Platform/QuartzCore/CAAnimationEngine.h"

#include "Platform/QuartzCore/CAAnimation.h"
#include "Platform/QuartzCore/CAAnimationDelegate.h"
#include "Platform/QuartzCore/CAAnimationTransaction.h"

#include <algorithm>

namespace {

// Frame times are multiples of 1/60 s; an end that falls on one must not wait for the next frame.
constexpr double timeTolerance = 1e-9;

}

struct CAAnimationEngine::Running {
    std::uint64_t identifier;
    Ref<NSObject> target;
    std::string key;
    Ref<CAAnimation> animation;
    std::unique_ptr<Effect> effect;
    RefPtr<CAAnimationTransaction> transaction;
    // Null when there is no delegate or it is not an NSObject; such a delegate is not kept alive
    // by this record.
    RefPtr<NSObject> protectedDelegate;
    double beginTime;
};

struct CAAnimationEngine::RunningMotion {
    std::uint64_t identifier;
    Ref<NSObject> target;
    std::string key;
    std::unique_ptr<Motion> motion;
    // A motion removed while it steps is dropped once its step returns.
    bool stepping { false };
    bool removed { false };
};

CAAnimationEngine& CAAnimationEngine::shared()
{
    // Never destroyed: running animations hold objects whose destructors need other services.
    static CAAnimationEngine* engine = new CAAnimationEngine;
    return *engine;
}

void CAAnimationEngine::add(NSObject& target, const std::string& key, CAAnimation& animation, std::unique_ptr<Effect> effect,
    CAAnimationTransaction* transaction)
{
    // Keeps the animation alive to the end of this method, even if the record that also holds it
    // goes earlier.
    Ref protectedAnimation { animation };
    auto running = std::make_unique<Running>(Running {
        ++m_lastIdentifier,
        Ref { target },
        key,
        Ref { animation },
        std::move(effect),
        transaction,
        dynamic_cast<NSObject*>(animation.delegate()),
        NSRunLoop::mainRunLoop().now(),
    });
    // Counted before the replaced animation is ended. If both belong to the same committed
    // transaction, the count goes 1, 2, 1; the other order would pass through 0 and end the
    // transaction too early.
    if (transaction)
        transaction->animationStarted();
    if (auto replaced = take(target, key)) {
        bool sameTransaction = transaction && replaced->transaction.get() == transaction;
        end(std::move(replaced), sameTransaction, true);
    }
    // The effect keeps its address when the record's pointer moves into the list, so this
    // reference stays usable after `running` is empty.
    Effect& shown = *running->effect;
    m_running.push_back(std::move(running));
    shown.show(animation.progressAt(0));
    startTicking();
}

bool CAAnimationEngine::remove(const NSObject& target, const std::string& key)
{
    auto running = take(target, key);
    if (!running)
        return false;
    end(std::move(running), false, true);
    stopTickingIfIdle();
    return true;
}

CAAnimation* CAAnimationEngine::animationForKey(const NSObject& target, const std::string& key) const
{
    for (const auto& running : m_running) {
        if (running->target.ptr() == &target && running->key == key)
            return running->animation.ptr();
    }
    return nullptr;
}

std::unique_ptr<CAAnimationEngine::Running> CAAnimationEngine::take(const NSObject& target, const std::string& key)
{
    auto found = std::find_if(m_running.begin(), m_running.end(), [&](const auto& running) {
        return running->target.ptr() == &target && running->key == key;
    });
    if (found == m_running.end())
        return nullptr;
    // Moved out before the erase, so the caller owns the record and decides when the target,
    // animation and effect are released.
    std::unique_ptr<Running> running = std::move(*found);
    m_running.erase(found);
    return running;
}

// The effect ends first, so a delegate called from here finds the target already showing itself as
// it is. The delegate's message is sent or queued before the transaction hears of the end.
void CAAnimationEngine::end(std::unique_ptr<Running> running, bool finished, bool soon)
{
    running->effect->end();
    if (CAAnimationDelegate* delegate = running->animation->delegate()) {
        if (soon) {
            // The record is gone by the time this runs, so the closure holds its own references to
            // the animation and the delegate.
            NSRunLoop::mainRunLoop().performSoon([animation = running->animation, protectedDelegate = running->protectedDelegate, delegate, finished] {
                delegate->animationDidStop(animation.ptr(), finished);
            });
        } else
            delegate->animationDidStop(running->animation.ptr(), finished);
    }
    if (running->transaction)
        running->transaction->animationEnded(finished, soon);
}

void CAAnimationEngine::addMotion(NSObject& target, const std::string& key, std::unique_ptr<Motion> motion)
{
    // Dropping the old motion may release the last other reference to the target, which is still
    // needed for the new record.
    Ref protectedTarget { target };
    if (RunningMotion* replaced = findMotion(target, key))
        dropMotion(*replaced);
    m_motions.push_back(std::make_unique<RunningMotion>(RunningMotion { ++m_lastIdentifier, Ref { target }, key, std::move(motion) }));
    startTicking();
}

bool CAAnimationEngine::removeMotion(const NSObject& target, const std::string& key)
{
    RunningMotion* running = findMotion(target, key);
    if (!running)
        return false;
    dropMotion(*running);
    stopTickingIfIdle();
    return true;
}

CAAnimationEngine::RunningMotion* CAAnimationEngine::findMotion(const NSObject& target, const std::string& key) const
{
    for (const auto& running : m_motions) {
        // A motion removed during its own step stays listed until the step returns. Skipping it
        // lets a new one start under the same key meanwhile.
        if (!running->removed && running->target.ptr() == &target && running->key == key)
            return running.get();
    }
    return nullptr;
}

// `running` must be an entry of m_motions, as the search result is used unchecked. While it steps
// it is just marked, because destroying it would free the object whose step() is still executing;
// stepMotions() calls again afterwards.
void CAAnimationEngine::dropMotion(RunningMotion& running)
{
    running.removed = true;
    if (running.stepping)
        return;
    auto found = std::find_if(m_motions.begin(), m_motions.end(), [&](const auto& entry) { return entry.get() == &running; });
    // Moved out first: the motion's destructor may release the last reference to its target.
    std::unique_ptr<RunningMotion> dropped = std::move(*found);
    m_motions.erase(found);
}

void CAAnimationEngine::stepMotions(double frameTime, const std::vector<std::uint64_t>& identifiers)
{
    for (std::uint64_t identifier : identifiers) {
        auto found = std::find_if(m_motions.begin(), m_motions.end(), [&](const auto& running) { return running->identifier == identifier; });
        if (found == m_motions.end() || (*found)->removed)
            continue;
        // The record has its own allocation, so this reference survives a step that adds motions
        // and makes the list reallocate.
        RunningMotion& running = **found;
        // Holds the target until the motion has been stepped and, if over, dropped.
        Ref protectedTarget { running.target };
        running.stepping = true;
        bool moving = running.motion->step(frameTime);
        // Cleared before dropMotion(), which would otherwise return early and leave the finished
        // motion in the list.
        running.stepping = false;
        if (!moving || running.removed)
            dropMotion(running);
    }
}

void CAAnimationEngine::startTicking()
{
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    // A reset of the run loop drops its frame observers, ours among them.
    if (m_frameObserver && !loop.hasFrameObservers())
        m_frameObserver = 0;
    // Zero means not registered, so repeated calls share one observer.
    if (!m_frameObserver)
        m_frameObserver = loop.addFrameObserver([this](double frameTime) { tick(frameTime); });
}

void CAAnimationEngine::stopTickingIfIdle()
{
    if (!m_running.empty() || !m_motions.empty() || !m_frameObserver)
        return;
    NSRunLoop::mainRunLoop().removeFrameObserver(std::exchange(m_frameObserver, 0));
}

void CAAnimationEngine::tick(double frameTime)
{
    // Ends and end messages may add and remove animations; those added meanwhile wait for the
    // next frame.
    std::vector<std::uint64_t> identifiers;
    for (const auto& running : m_running)
        identifiers.push_back(running->identifier);
    // Collected before any animation ends, so a motion added by an end message also waits for the
    // next frame.
    std::vector<std::uint64_t> motions;
    for (const auto& running : m_motions)
        motions.push_back(running->identifier);
    for (std::uint64_t identifier : identifiers) {
        auto found = std::find_if(m_running.begin(), m_running.end(), [&](const auto& running) { return running->identifier == identifier; });
        if (found == m_running.end())
            continue;
        Running& running = **found;
        double duration = running.animation->duration();
        // With a begin time of 2.0 and a duration of 0.25, a frame at 2.125 gives 0.5, and one at
        // 2.25 ends the animation.
        double fraction = duration > 0 ? (frameTime - running.beginTime) / duration : 1;
        if (frameTime + timeTolerance >= running.beginTime + duration) {
            // Taken out first: the end message may change m_running, which would invalidate
            // `found`, and a new animation added under the same key must not find this one to
            // replace.
            std::unique_ptr<Running> over = std::move(*found);
            m_running.erase(found);
            end(std::move(over), true, false);
            continue;
        }
        running.effect->show(running.animation->progressAt(fraction));
    }
    stepMotions(frameTime, motions);
    stopTickingIfIdle();
}

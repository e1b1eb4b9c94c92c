/*
 * Exercises the shared animation engine on a clock moved by hand. Adding an animation shows
 * progress 0 at once, frames then drive its Effect until the duration is over, and its delegate
 * and transaction are told how it ended. A natural end is reported on the last frame with finished
 * true; one cut short by removal or replacement is reported on the next run loop turn with
 * finished false. Motions are the other kind of work: the engine steps them from the next frame
 * until step returns false. Once nothing runs, the engine stops ticking.
 */
#include "Platform/QuartzCore/CAAnimationDelegate.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CAAnimationTransaction.h"
#include "Platform/QuartzCore/CATransition.h"
#include "tests/support/ManualClockTest.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

// The frame length the tests count in: 0.25 s is 15 frames, 0.5 s is 30.
constexpr double frame = 1.0 / 60;

// A target that records what the engine shows on it.
class Target : public NSObject {
public:
    std::vector<double> shown;
    int ends { 0 };
};

// Takes the place of whatever would draw the animation. It holds a reference to its target, so the
// records can be written for as long as the engine keeps the effect.
class RecordingEffect final : public CAAnimationEngine::Effect {
public:
    explicit RecordingEffect(Target& target)
        : m_target(target)
    {
    }
    void show(double progress) override { m_target->shown.push_back(progress); }
    void end() override { ++m_target->ends; }

private:
    Ref<Target> m_target;
};

class Listener : public NSObject, public CAAnimationDelegate {
public:
    void animationDidStop(CAAnimation* animation, bool finished) override { stops.push_back({ animation, finished }); }
    struct Stop {
        CAAnimation* animation;
        bool finished;
    };
    std::vector<Stop> stops;
};

class AnimationEngineTest : public ManualClockTest {
public:
    // The engine is shared between tests, so whatever a test leaves running is played out here,
    // before the base class takes down its part; a leftover would otherwise reach into the next
    // test.
    void TearDown() override
    {
        clock().advance(10);
        EXPECT_EQ(engine().runningCount(), 0u);
        ManualClockTest::TearDown();
    }

    CAAnimationEngine& engine() { return CAAnimationEngine::shared(); }

    // Linear timing by default makes progress equal to elapsed time over duration, so expected
    // values can be worked out in the head.
    Ref<CATransition> transition(double duration, CAAnimationDelegate* delegate = nullptr, const char* timing = kCAMediaTimingFunctionLinear)
    {
        Ref animation = CATransition::animation();
        animation->setDuration(duration);
        animation->setDelegate(delegate);
        animation->setTimingFunction(CAMediaTimingFunction::functionWithName(timing));
        return animation;
    }

    void add(Target& target, const std::string& key, CAAnimation& animation, CAAnimationTransaction* transaction = nullptr)
    {
        engine().add(target, key, animation, std::make_unique<RecordingEffect>(target), transaction);
    }

    // Writes the ends into a vector held by reference, so the vector has to outlive the
    // transaction. Its size tells how often the transaction ended, its values how.
    Ref<CAAnimationTransaction> transaction(double duration, std::vector<bool>& ends)
    {
        return makeRef<CAAnimationTransaction>(duration, CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear),
            [&ends](bool finished) { ends.push_back(finished); });
    }
};

TEST_F(AnimationEngineTest, ShowsEveryFrameAndEndsFinishedOnTheFrameOfItsEnd)
{
    Ref target = makeRef<Target>();
    Ref listener = makeRef<Listener>();
    Ref animation = transition(0.5, listener.ptr());
    add(target, "switch", animation);
    ASSERT_EQ(target->shown.size(), 1u);
    EXPECT_EQ(target->shown.front(), 0.0);
    EXPECT_TRUE(engine().isTicking());

    clock().advance(0.25);
    // One value shown on adding plus 15 frames makes 16.
    EXPECT_EQ(target->shown.size(), 16u);
    EXPECT_NEAR(target->shown.back(), 0.5, 1e-9);
    // Stops one frame short of the end, at frame 29 of 30.
    clock().advance(0.25 - frame);
    EXPECT_TRUE(listener->stops.empty());
    EXPECT_EQ(engine().animationForKey(target, "switch"), animation.ptr());

    clock().advance(frame);
    ASSERT_EQ(listener->stops.size(), 1u);
    EXPECT_EQ(listener->stops[0].animation, animation.ptr());
    EXPECT_TRUE(listener->stops[0].finished);
    EXPECT_EQ(target->ends, 1);
    EXPECT_EQ(engine().animationForKey(target, "switch"), nullptr);
    EXPECT_FALSE(engine().isTicking());
    EXPECT_FALSE(loop().hasFrameObservers());
}

TEST_F(AnimationEngineTest, ProgressFollowsTheTimingFunction)
{
    Ref target = makeRef<Target>();
    Ref animation = transition(1.0, nullptr, kCAMediaTimingFunctionEaseInEaseOut);
    add(target, "key", animation);
    clock().advance(0.25);
    // Ease-in-ease-out is still slow at a quarter of the time, 0.1291 where linear would give
    // 0.25; it is symmetric, so half the time gives half the progress.
    EXPECT_NEAR(target->shown.back(), 0.1291, 2e-4);
    clock().advance(0.25);
    EXPECT_NEAR(target->shown.back(), 0.5, 1e-6);
}

TEST_F(AnimationEngineTest, AnAnimationUnderARunningKeyReplacesItAndTheReplacedOneHearsFinishedFalseOnTheNextTurn)
{
    Ref target = makeRef<Target>();
    Ref listener = makeRef<Listener>();
    Ref first = transition(0.5, listener.ptr());
    Ref second = transition(0.5, listener.ptr());
    Ref other = transition(0.5, listener.ptr());
    add(target, "switch", first);
    add(target, "elsewhere", other);
    clock().advance(0.1);

    // The effect of the replaced animation ends inside this call, while its delegate waits for
    // runOnce. The replacement starts here at 0.1 s, so it ends at 0.6 s, and the one under the
    // other key at 0.5 s.
    add(target, "switch", second);
    EXPECT_EQ(target->ends, 1);
    EXPECT_TRUE(listener->stops.empty()) << "the replaced animation's delegate hears of it on the next turn, not inside addAnimation";
    EXPECT_EQ(engine().animationForKey(target, "switch"), second.ptr());
    loop().runOnce();
    ASSERT_EQ(listener->stops.size(), 1u);
    EXPECT_EQ(listener->stops[0].animation, first.ptr());
    EXPECT_FALSE(listener->stops[0].finished);

    // The other key runs on; the replacement runs its whole duration from when it was added.
    clock().advance(0.4);
    ASSERT_EQ(listener->stops.size(), 2u);
    EXPECT_EQ(listener->stops[1].animation, other.ptr());
    clock().advance(0.1 - frame);
    EXPECT_EQ(listener->stops.size(), 2u);
    clock().advance(frame);
    ASSERT_EQ(listener->stops.size(), 3u);
    EXPECT_EQ(listener->stops[2].animation, second.ptr());
    EXPECT_TRUE(listener->stops[2].finished);
}

TEST_F(AnimationEngineTest, RemovingCutsShortAndKeepsTheDelegateAliveUntilItHasHeard)
{
    Ref target = makeRef<Target>();
    RefPtr<Listener> listener = makeRef<Listener>();
    Listener* heard = listener.get();
    Ref animation = transition(0.5, listener.get());
    add(target, "key", animation);
    // Read before the test gives up its own reference: a count of 2 or more shows that someone
    // else holds the listener too.
    unsigned before = listener->retainCount();
    listener = nullptr;
    EXPECT_GE(before, 2u);

    EXPECT_TRUE(engine().remove(target, "key"));
    EXPECT_FALSE(engine().remove(target, "key"));
    EXPECT_FALSE(engine().isTicking());
    // Takes a reference before the turn that delivers the message, so that heard can still be read
    // after the sender has let go.
    Ref keep { *heard };
    loop().runOnce();
    ASSERT_EQ(heard->stops.size(), 1u);
    EXPECT_FALSE(heard->stops[0].finished);
}

TEST_F(AnimationEngineTest, ATransactionEndsOnceWhenItsLastAnimationIsOver)
{
    std::vector<bool> ends;
    Ref block = transaction(0.2, ends);
    Ref target = makeRef<Target>();
    Ref shortOne = transition(0.2);
    Ref longOne = transition(0.4);
    add(target, "a", shortOne, block.ptr());
    add(target, "b", longOne, block.ptr());
    // Committed after both animations are added: a transaction committed empty ends on the next
    // turn, as a later test shows.
    block->commit();
    // One frame past 0.2 s the short animation is over and the long one still runs, so no end is
    // due until 0.4 s.
    clock().advance(0.2 + frame);
    EXPECT_TRUE(ends.empty());
    clock().advance(0.2);
    EXPECT_EQ(ends, std::vector<bool> { true });
    clock().advance(1);
    EXPECT_EQ(ends, std::vector<bool> { true });
}

TEST_F(AnimationEngineTest, ATransactionCutShortEndsFinishedFalseOnTheNextTurn)
{
    std::vector<bool> firstEnds;
    std::vector<bool> secondEnds;
    Ref target = makeRef<Target>();
    Ref first = transaction(0.4, firstEnds);
    Ref a = transition(0.4);
    add(target, "opacity", a, first.ptr());
    first->commit();
    clock().advance(0.1);

    // The same key under a second transaction takes the place of the first one's only animation,
    // which ends the first with finished false. The second runs from 0.1 s to 0.5 s.
    Ref second = transaction(0.4, secondEnds);
    Ref b = transition(0.4);
    add(target, "opacity", b, second.ptr());
    second->commit();
    EXPECT_TRUE(firstEnds.empty());
    loop().runOnce();
    EXPECT_EQ(firstEnds, std::vector<bool> { false });
    clock().advance(0.4);
    EXPECT_EQ(secondEnds, std::vector<bool> { true });
}

TEST_F(AnimationEngineTest, ReplacementWithinOneTransactionIsNotCuttingShort)
{
    std::vector<bool> ends;
    Ref target = makeRef<Target>();
    Ref block = transaction(0.3, ends);
    Ref a = transition(0.3);
    Ref b = transition(0.3);
    add(target, "opacity", a, block.ptr());
    add(target, "opacity", b, block.ptr());
    block->commit();
    EXPECT_EQ(engine().runningCount(), 1u);
    // A cut-short end would be delivered on this turn. None comes, because the replacement belongs
    // to the same transaction and carries on for it until 0.3 s.
    loop().runOnce();
    EXPECT_TRUE(ends.empty());
    clock().advance(0.3);
    EXPECT_EQ(ends, std::vector<bool> { true });
}

TEST_F(AnimationEngineTest, ATransactionWithoutAnimationsEndsFinishedOnTheNextTurn)
{
    std::vector<bool> ends;
    Ref block = transaction(0.2, ends);
    block->commit();
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(engine().isTicking());
    loop().runOnce();
    EXPECT_EQ(ends, std::vector<bool> { true });
}

TEST_F(AnimationEngineTest, AnEndMessageMayStartTheNextAnimation)
{
    // Starts a new animation under the same key from inside the end message, so the engine has to
    // have finished with the old entry by then, or its cleanup would hit the new one.
    class Chain : public NSObject, public CAAnimationDelegate {
    public:
        explicit Chain(AnimationEngineTest& test, Target& target)
            : m_test(test)
            , m_target(target)
        {
        }
        void animationDidStop(CAAnimation*, bool) override
        {
            // The first two messages add an animation each and the third adds none: three
            // animations of 0.1 s, well inside the one second that is played.
            if (++count < 3)
                m_test.add(m_target, "key", m_test.transition(0.1, this));
        }
        int count { 0 };

    private:
        AnimationEngineTest& m_test;
        Ref<Target> m_target;
    };
    Ref target = makeRef<Target>();
    Ref chain = makeRef<Chain>(*this, target);
    add(target, "key", transition(0.1, chain.ptr()));
    clock().advance(1);
    EXPECT_EQ(chain->count, 3);
    EXPECT_EQ(target->ends, 3);
    EXPECT_FALSE(engine().isTicking());
}

TEST_F(AnimationEngineTest, TicksAgainAfterTheRunLoopWasReset)
{
    Ref target = makeRef<Target>();
    add(target, "key", transition(0.1));
    clock().advance(1);
    // The engine outlives the reset, so the next add has to register with the loop again or no
    // frame would reach it.
    loop().reset(clock());
    add(target, "key", transition(0.1));
    EXPECT_TRUE(loop().hasFrameObservers());
    clock().advance(1);
    EXPECT_EQ(target->ends, 2);
}

// A motion that records the frames it was stepped on and stops after `steps` of them; `during`
// runs inside its last step.
class CountedMotion final : public CAAnimationEngine::Motion {
public:
    // Steps are counted by the size of frames, which therefore has to start empty and outlive the
    // motion.
    CountedMotion(std::vector<double>& frames, int steps, std::function<void()> during = {})
        : m_frames(frames)
        , m_steps(steps)
        , m_during(std::move(during))
    {
    }
    bool step(double frameTime) override
    {
        m_frames.push_back(frameTime);
        if (static_cast<int>(m_frames.size()) < m_steps)
            return true;
        if (m_during)
            m_during();
        return false;
    }

private:
    std::vector<double>& m_frames;
    int m_steps;
    std::function<void()> m_during;
};

TEST_F(AnimationEngineTest, AMotionStepsFromTheNextFrameUntilItRestsAndHoldsItsTargetMeanwhile)
{
    std::vector<double> frames;
    WeakPtr<Target> weak;
    {
        Ref target = makeRef<Target>();
        weak = target.ptr();
        // Once the block ends, the engine's reference keeps the target alive, and it goes after
        // the third of the 60 frames played.
        engine().addMotion(target, "glide", std::make_unique<CountedMotion>(frames, 3));
    }
    EXPECT_TRUE(frames.empty()) << "nothing moves before the next frame";
    EXPECT_TRUE(weak) << "a moving target stays alive";
    clock().advance(1);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[1] - frames[0], frame, 1e-9);
    EXPECT_FALSE(weak) << "a target at rest is let go";
    EXPECT_FALSE(engine().isTicking());
}

TEST_F(AnimationEngineTest, AMotionMayRemoveOrReplaceItselfWhileItSteps)
{
    Ref target = makeRef<Target>();
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> third;
    // Runs inside step, in a motion that has just been removed, so the engine has to keep that
    // motion alive until step returns, and the false it returns must not take out the replacement
    // under the same key. Of the four frames, first gets 1 and 2, second gets 3 and 4.
    engine().addMotion(target, "glide", std::make_unique<CountedMotion>(first, 2, [&] {
        EXPECT_TRUE(engine().removeMotion(target, "glide"));
        engine().addMotion(target, "glide", std::make_unique<CountedMotion>(second, 100, [] {}));
    }));
    clock().advance(frame * 4);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u) << "the replacement steps from the frame after";

    engine().addMotion(target, "glide", std::make_unique<CountedMotion>(third, 100));
    clock().advance(frame * 2);
    EXPECT_EQ(second.size(), 2u) << "a motion under the same key replaces the running one";
    EXPECT_EQ(third.size(), 2u);
    EXPECT_TRUE(engine().removeMotion(target, "glide"));
    EXPECT_FALSE(engine().removeMotion(target, "glide"));
    EXPECT_FALSE(engine().isTicking());
}

}

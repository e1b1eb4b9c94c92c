/*
 * Drives the run loop with a manual clock, so time moves only when a test advances it and each
 * order of calls is repeatable. Advancing brings the loop to every due time on the way, and
 * callbacks append to a log that is compared afterwards. The tests cover timers, cancelling, work
 * for the next turn, frame observers, the redraw hook, waiting on an event source and reset.
 */
#include "Platform/Foundation/NSRunLoop.h"

#include "tests/support/ManualClockTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using NSRunLoopTests = ManualClockTest;
using testing::ElementsAre;

TEST_F(NSRunLoopTests, AdvanceRunsEachCallAtItsOwnDueTimeInTimeOrder)
{
    std::vector<std::pair<std::string, double>> ran;
    // `name` is captured by copy because the parameter is gone once `record` returns; the time is
    // read when the call runs, not when it is scheduled.
    auto record = [&](std::string name) { return [&, name] { ran.emplace_back(name, loop().now()); }; };
    loop().schedule(0.3, record("c"));
    loop().schedule(0.1, record("a"));
    loop().schedule(0.2, record("b1"));
    loop().schedule(0.2, record("b2"));
    loop().schedule(0.5, record("late"));

    clock().advance(0.099);
    EXPECT_TRUE(ran.empty());
    // The two steps add up to 0.4, past "c" at 0.3 but short of "late" at 0.5.
    clock().advance(0.301);
    // b1 and b2 are due together and run in the order they were scheduled, each call seeing its
    // own due time rather than the end of the advance.
    EXPECT_THAT(ran, ElementsAre(std::pair<std::string, double> { "a", 0.1 }, std::pair<std::string, double> { "b1", 0.2 },
                         std::pair<std::string, double> { "b2", 0.2 }, std::pair<std::string, double> { "c", 0.3 }));
    EXPECT_DOUBLE_EQ(clock().now(), 0.4);
    EXPECT_DOUBLE_EQ(*loop().nextDueTime(), 0.5);
}

TEST_F(NSRunLoopTests, ACallScheduledWhileRunningRunsInTimeOrderToo)
{
    std::vector<std::string> ran;
    loop().schedule(1.0, [&] {
        ran.push_back("first");
        loop().scheduleAfter(0, [&] { ran.push_back("at once"); });
        // Counts from the running call's time, 1.0, so it is due at 1.5, after "second" at 1.2 but
        // still inside the same advance.
        loop().scheduleAfter(0.5, [&] { ran.push_back("half a second later at " + std::to_string(loop().now())); });
    });
    loop().schedule(1.2, [&] { ran.push_back("second"); });
    clock().advance(2);
    EXPECT_THAT(ran, ElementsAre("first", "at once", "second", "half a second later at 1.500000"));
}

TEST_F(NSRunLoopTests, CancelledCallsNeverRunEvenWhenAlreadyDue)
{
    std::vector<std::string> ran;
    int owner = 0;
    int otherOwner = 0;
    NSRunLoop::Identifier doomed = loop().schedule(1.0, [&] { ran.push_back("doomed"); });
    loop().schedule(1.0, [&] { ran.push_back("owned 1"); }, &owner);
    loop().schedule(2.0, [&] { ran.push_back("owned 2"); }, &owner);
    loop().schedule(1.5, [&] { ran.push_back("other"); }, &otherOwner);
    // Due at the same instant as the canceller, but after it.
    NSRunLoop::Identifier sameInstant = 0;
    // Captures the identifier by reference, since it is assigned only on the next line. Being
    // scheduled first, this call runs first and can still cancel the other.
    loop().schedule(0.5, [&] { EXPECT_TRUE(loop().cancel(sameInstant)); });
    sameInstant = loop().schedule(0.5, [&] { ran.push_back("same instant"); });

    EXPECT_TRUE(loop().isScheduled(doomed));
    EXPECT_TRUE(loop().cancel(doomed));
    EXPECT_FALSE(loop().cancel(doomed));
    EXPECT_FALSE(loop().isScheduled(doomed));
    // Returns how many calls were dropped: the two of this owner. The call of `otherOwner` stays.
    EXPECT_EQ(loop().cancelAll(&owner), 2u);
    EXPECT_EQ(loop().cancelAll(&owner), 0u);
    clock().advance(3);
    EXPECT_THAT(ran, ElementsAre("other"));
}

TEST_F(NSRunLoopTests, SoonWorkRunsOnTheNextTurnBeforeLaterCalls)
{
    std::vector<std::string> ran;
    loop().performSoon([&] {
        ran.push_back("soon");
        // Work added during a turn waits for the next one, so a callback that keeps adding itself
        // cannot hold up the turn.
        loop().performSoon([&] { ran.push_back("soon again, next turn"); });
    });
    loop().schedule(0.01, [&] { ran.push_back("timer"); });
    // Pending soon work makes the loop due at once, ahead of the timer at 0.01.
    EXPECT_DOUBLE_EQ(*loop().nextDueTime(), 0.0);
    loop().runOnce();
    EXPECT_THAT(ran, ElementsAre("soon"));
    clock().advance(1);
    EXPECT_THAT(ran, ElementsAre("soon", "soon again, next turn", "timer"));
}

TEST_F(NSRunLoopTests, FramesFallOnTheSixtiethSecondGridInterleavedWithCalls)
{
    // Starting off the grid shows that frames fall on multiples of 1/60 and not 1/60 after
    // registration: the first comes at about 0.0167, not 0.0217. The later advance ends at 0.055,
    // between frame 3 at 0.05 and frame 4 at about 0.0667.
    clock().advance(0.005);
    std::vector<std::string> ran;
    NSRunLoop::Identifier observer = loop().addFrameObserver([&](double time) {
        // Adding a half before the cast rounds to the nearest frame number, so a product just
        // under 2 still prints 2.
        ran.push_back("frame " + std::to_string(static_cast<int>(time * 60 + 0.5)));
    });
    loop().schedule(0.02, [&] { ran.push_back("timer 0.02"); });
    // Schedule takes an absolute time; a call due at the same instant as a frame runs before it.
    loop().schedule(2.0 / 60, [&] { ran.push_back("timer on frame 2"); });
    clock().advance(0.05);
    EXPECT_THAT(ran, ElementsAre("frame 1", "timer 0.02", "timer on frame 2", "frame 2", "frame 3"));

    loop().removeFrameObserver(observer);
    EXPECT_FALSE(loop().hasFrameObservers());
    EXPECT_FALSE(loop().nextDueTime());
    ran.clear();
    clock().advance(1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(NSRunLoopTests, AnObserverRemovedDuringAFrameHearsNoMore)
{
    int frames = 0;
    NSRunLoop::Identifier observer = 0;
    observer = loop().addFrameObserver([&](double) {
        // Without the removal, one second would bring about 60 frames.
        if (++frames == 3)
            loop().removeFrameObserver(observer);
    });
    clock().advance(1);
    EXPECT_EQ(frames, 3);
}

TEST_F(NSRunLoopTests, TheRedrawHookFollowsEveryTurn)
{
    std::vector<std::string> ran;
    loop().setRedrawHook([&] { ran.push_back("redraw"); });
    loop().schedule(0.5, [&] { ran.push_back("timer 1"); });
    loop().schedule(0.5, [&] { ran.push_back("timer 2"); });
    loop().schedule(0.7, [&] { ran.push_back("timer 3"); });
    clock().advance(1);
    // Timers 1 and 2 share a turn and so a single redraw; timer 3 has a turn of its own.
    EXPECT_THAT(ran, ElementsAre("timer 1", "timer 2", "redraw", "timer 3", "redraw"));
    // Nothing due, nothing run, nothing drawn.
    clock().advance(1);
    EXPECT_EQ(ran.size(), 5u);
}

// An event source that plays a fixed list of waits, advancing the manual clock as a real wait would.
class ScriptedEventSource final : public NSEventSource {
public:
    ScriptedEventSource(NSManualClock& clock, std::vector<std::string>& log)
        : m_clock(clock)
        , m_log(log)
    {
    }
    // A timeout moves the clock exactly to the next due call. No timeout means nothing is pending,
    // so the source has to stop the loop itself or run() would never return.
    void waitForEvents(std::optional<double> timeout) override
    {
        m_log.push_back(timeout ? "wait " + std::to_string(*timeout) : "wait forever");
        if (!timeout) {
            m_log.push_back("tap");
            NSRunLoop::mainRunLoop().stop();
            return;
        }
        m_clock.advance(*timeout);
    }

private:
    NSManualClock& m_clock;
    std::vector<std::string>& m_log;
};

TEST_F(NSRunLoopTests, RunWaitsOnTheEventSourceUntilTheNextDueTimeOrForever)
{
    std::vector<std::string> log;
    ScriptedEventSource source(clock(), log);
    loop().setEventSource(&source);
    loop().schedule(0.25, [&] { log.push_back("timer"); });
    loop().run();
    EXPECT_THAT(log, ElementsAre("wait 0.250000", "timer", "wait forever", "tap"));
}

TEST_F(NSRunLoopTests, ResetDropsEverythingPending)
{
    bool ran = false;
    loop().schedule(0.1, [&] { ran = true; });
    loop().performSoon([&] { ran = true; });
    loop().addFrameObserver([&](double) { ran = true; });
    // Starts at 10 so that the final 11 can only come from the new clock.
    Ref<NSManualClock> other = makeRef<NSManualClock>(10);
    loop().reset(other);
    EXPECT_FALSE(loop().nextDueTime());
    other->advance(1);
    EXPECT_FALSE(ran);
    EXPECT_DOUBLE_EQ(loop().now(), 11);
}

TEST(NSManualClockTests, AClockThatDrivesNoRunLoopJustMoves)
{
    NSManualClock clock(2);
    clock.advance(1.5);
    // A negative step is ignored: 2 + 1.5 stays 3.5, so time never runs backwards.
    clock.advance(-4);
    EXPECT_DOUBLE_EQ(clock.now(), 3.5);
}

}

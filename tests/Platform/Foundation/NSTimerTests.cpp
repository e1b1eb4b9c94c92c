/*
 * Drives timers with a hand-moved clock, so firing times can be compared exactly. A Target notes
 * the time of its calls and the user info it got, and counts its own destruction in a variable of
 * the test, which shows how long the run loop and the timer keep it alive. The tests cover
 * one-shot and repeating timers, invalidation before and during firing, and the release of the
 * target.
 */
#include "Platform/Foundation/NSTimer.h"

#include "tests/support/ManualClockTest.h"

#include <vector>

namespace {

using NSTimerTests = ManualClockTest;

class Target : public NSObject {
public:
    explicit Target(int& deaths)
        : m_deaths(deaths)
    {
    }
    ~Target() override { ++m_deaths; }

    void timerCall(NSTimer* timer)
    {
        m_firedAt.push_back(NSRunLoop::mainRunLoop().now());
        m_lastUserInfo = timer->userInfo();
        if (m_invalidateAfter && m_firedAt.size() == m_invalidateAfter)
            timer->invalidate();
    }

    std::vector<double> m_firedAt;
    NSObject* m_lastUserInfo { nullptr };
    // 0 means the target leaves the timer alone; 3 makes it invalidate the timer inside its third
    // call.
    std::size_t m_invalidateAfter { 0 };
    int& m_deaths;
};

TEST_F(NSTimerTests, AOneShotTimerFiresAtItsTimeAndNotBefore)
{
    int deaths = 0;
    Ref<Target> target = makeRef<Target>(deaths);
    Ref<NSObject> info = makeRef<NSObject>();
    Ref<NSTimer> timer = NSTimer::scheduledTimerWithTimeInterval(5.0, target.get(), &Target::timerCall, info.ptr(), false);
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->fireDate(), 5.0);

    clock().advance(4.999);
    EXPECT_TRUE(target->m_firedAt.empty());
    clock().advance(0.001);
    EXPECT_EQ(target->m_firedAt, std::vector<double> { 5.0 });
    EXPECT_EQ(target->m_lastUserInfo, info.ptr());
    EXPECT_FALSE(timer->isValid());
    clock().advance(20);
    EXPECT_EQ(target->m_firedAt.size(), 1u);
}

TEST_F(NSTimerTests, AnInvalidatedTimerNeverFires)
{
    int deaths = 0;
    Ref<Target> target = makeRef<Target>(deaths);
    Ref<NSTimer> timer = NSTimer::scheduledTimerWithTimeInterval(5.0, target.get(), &Target::timerCall, nullptr, false);
    clock().advance(2);
    timer->invalidate();
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    clock().advance(10);
    EXPECT_TRUE(target->m_firedAt.empty());
}

TEST_F(NSTimerTests, ATimerAlreadyDueButInvalidatedEarlierInTheSameTurnDoesNotFire)
{
    int deaths = 0;
    Ref<Target> target = makeRef<Target>(deaths);
    RefPtr<NSTimer> doomed;
    // Due at the same time as the timer but scheduled first, so it runs first. It captures doomed
    // by reference because the timer does not exist yet.
    loop().schedule(1.0, [&] { doomed->invalidate(); });
    doomed = NSTimer::scheduledTimerWithTimeInterval(1.0, target.get(), &Target::timerCall, nullptr, false);
    clock().advance(2);
    EXPECT_TRUE(target->m_firedAt.empty());
    EXPECT_FALSE(doomed->isValid());
}

TEST_F(NSTimerTests, TheRunLoopKeepsTheTargetUntilTheTimerFires)
{
    int deaths = 0;
    {
        Ref<Target> target = makeRef<Target>(deaths);
        // The returned timer is dropped at once, so after this block it is the run loop that keeps
        // timer and target.
        NSTimer::scheduledTimerWithTimeInterval(1.0, target.get(), &Target::timerCall, nullptr, false);
    }
    EXPECT_EQ(deaths, 0);
    clock().advance(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(NSTimerTests, InvalidatingReleasesTheTargetAtOnce)
{
    int deaths = 0;
    RefPtr<NSTimer> timer;
    {
        Ref<Target> target = makeRef<Target>(deaths);
        timer = NSTimer::scheduledTimerWithTimeInterval(1.0, target.get(), &Target::timerCall, nullptr, false);
    }
    // The test still holds the timer here, so the death shows that invalidate itself drops the
    // target.
    timer->invalidate();
    EXPECT_EQ(deaths, 1);
}

TEST_F(NSTimerTests, ARepeatingTimerFiresOnItsOwnGridUntilInvalidated)
{
    int deaths = 0;
    Ref<Target> target = makeRef<Target>(deaths);
    target->m_invalidateAfter = 3;
    NSTimer::scheduledTimerWithTimeInterval(0.25, target.get(), &Target::timerCall, nullptr, true);
    clock().advance(10);
    // A quarter second is exact in binary, so the times compare equal. Ten seconds would hold 40
    // firings; the third call stops them.
    EXPECT_EQ(target->m_firedAt, (std::vector<double> { 0.25, 0.5, 0.75 }));
}

}

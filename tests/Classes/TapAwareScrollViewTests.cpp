/*
 * Tests a scroll view that holds back its tap reports for a moment, so that quick taps join into
 * one report and a scroll that follows drops it. Time is simulated: a test taps or drags through
 * m_touches, then advances the clock, and TapLog stamps each report with that same clock. This
 * lets the tests look just before and just after a report is due.
 */
#include "Classes/TapAwareScrollView.h"
#include "Classes/TapAwareScrollViewDelegate.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The point is in the scroll view's content coordinates, the time in seconds on the simulator's
// clock.
struct TapReport {
    int count;
    CGPoint point;
    double time;
};

class TapLog : public TapAwareScrollViewDelegate {
public:
    explicit TapLog(TouchSimulator& touches)
        : m_touches(touches)
    {
    }
    void didTapWithCount(int count, CGPoint point) override { reports.push_back({ count, point, m_touches.now() }); }

    std::vector<TapReport> reports;

private:
    // The simulator belongs to a base of the fixture, so it is built before the log and destroyed
    // after it.
    TouchSimulator& m_touches;
};

// A three-page paging scroll view filling a window, with a plain page on each page.
class TapAwareScrollViewTests : public ::testing::Test, protected WindowFixture {
protected:
    void SetUp() override
    {
        // Three pages of 320 points, resting at offsets 0, 320 and 640.
        m_scrollView->setContentSize(CGSizeMake(960, 480));
        m_scrollView->setPagingEnabled(true);
        for (int page = 0; page < 3; ++page)
            m_scrollView->addSubview(makeRef<UIView>(CGRectMake(320.0f * static_cast<CGFloat>(page), 0, 320, 480)));
        m_scrollView->setTapDelegate(&m_log);
        m_window->addSubview(m_scrollView);
    }
    // The log is declared after the scroll view and so is destroyed before it; a report still
    // waiting has to run out first.
    void TearDown() override { m_touches.advance(5); }

    Ref<TapAwareScrollView> m_scrollView { makeRef<TapAwareScrollView>(CGRectMake(0, 0, 320, 480)) };
    TapLog m_log { m_touches };
};

TEST_F(TapAwareScrollViewTests, OneReportPerSequenceAQuarterSecondAfterTheLastLift)
{
    struct Case {
        int taps;
    };
    for (Case testCase : { Case { 1 }, Case { 2 }, Case { 3 } }) {
        SCOPED_TRACE(testCase.taps);
        m_log.reports.clear();
        // Taps 0.1 seconds apart fall within the delay, so each one puts the report off again.
        for (int tap = 0; tap < testCase.taps; ++tap) {
            m_touches.tap({ 100, 200 });
            m_touches.advance(0.1);
        }
        // The loop has already moved the clock 0.1 seconds past the last lift.
        double lastLift = m_touches.now() - 0.1;
        m_touches.advance(0.1);
        // Only 0.2 seconds since the last lift, so nothing is due. With three taps the first is
        // already more than a quarter second old, which shows that the wait starts over at each
        // lift.
        EXPECT_TRUE(m_log.reports.empty());
        m_touches.advance(0.1);
        ASSERT_EQ(m_log.reports.size(), 1u);
        EXPECT_EQ(m_log.reports[0].count, testCase.taps);
        EXPECT_NEAR(m_log.reports[0].time, lastLift + TapAwareScrollView::tapReportDelay, 1e-9);
        m_touches.advance(1);
        EXPECT_EQ(m_log.reports.size(), 1u);
    }
}

TEST_F(TapAwareScrollViewTests, TapsFurtherApartAreReportedEachWithThePlatformsCount)
{
    m_touches.tap({ 100, 200 });
    // Longer than the delay, so the first report goes out before the second tap.
    m_touches.advance(0.3);
    m_touches.tap({ 100, 200 });
    m_touches.advance(0.3);
    ASSERT_EQ(m_log.reports.size(), 2u);
    EXPECT_EQ(m_log.reports[0].count, 1);
    // Still within the platform's double-tap interval.
    EXPECT_EQ(m_log.reports[1].count, 2);
}

TEST_F(TapAwareScrollViewTests, ThePointIsInContentCoordinates)
{
    m_scrollView->setContentOffset(CGPointMake(640, 0));
    m_touches.tap({ 100, 130 });
    m_touches.advance(0.3);
    ASSERT_EQ(m_log.reports.size(), 1u);
    // The offset is added to the place in the window: 640 + 100 = 740, with y unchanged.
    EXPECT_EQ(m_log.reports[0].point, CGPointMake(740, 130));
}

TEST_F(TapAwareScrollViewTests, ASwipeScrollsAndReportsNoTap)
{
    // Moves 240 points to the left, over half of a 320-point page, so paging settles on the second
    // page.
    m_touches.drag({ 300, 200 }, { 60, 200 });
    m_touches.advance(1);
    EXPECT_EQ(m_scrollView->contentOffset(), CGPointMake(320, 0));
    EXPECT_TRUE(m_log.reports.empty());
}

TEST_F(TapAwareScrollViewTests, AReportStillPendingWhenTheContentStartsToMoveIsDropped)
{
    // The order matters, as the cases share one view: the drag takes it from 0 to 320, the jump to
    // 640 and the animated scroll back to 0, so each really moves the content.
    const struct {
        const char* name;
        std::function<void(TouchSimulator&, TapAwareScrollView&)> move;
    } moves[] = {
        { "a drag", [](TouchSimulator& touches, TapAwareScrollView&) { touches.drag({ 300, 200 }, { 60, 200 }, 0.15, 6); } },
        { "a jump", [](TouchSimulator&, TapAwareScrollView& view) { view.setContentOffset(CGPointMake(view.contentOffset().x + 320, 0)); } },
        { "an animated scroll", [](TouchSimulator&, TapAwareScrollView& view) { view.setContentOffset(CGPointZero, true); } },
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        m_log.reports.clear();
        m_touches.tap({ 100, 200 });
        m_touches.advance(0.1);
        m_touches.tap({ 100, 200 });
        // Stops short of the delay, so the report is still waiting when the content moves.
        m_touches.advance(0.1);
        move.move(m_touches, *m_scrollView);
        m_touches.advance(1);
        EXPECT_TRUE(m_log.reports.empty());
    }

    // Once the content is still, taps are reported again.
    m_touches.tap({ 100, 200 });
    m_touches.advance(0.3);
    EXPECT_EQ(m_log.reports.size(), 1u);
}

TEST_F(TapAwareScrollViewTests, WithoutADelegateTapsAreAbsorbed)
{
    m_scrollView->setTapDelegate(nullptr);
    m_touches.tap({ 100, 200 });
    m_touches.advance(0.3);
    EXPECT_TRUE(m_log.reports.empty());
    // Scrolling must not depend on the delegate: the swipe still turns one page.
    m_touches.drag({ 300, 200 }, { 60, 200 });
    m_touches.advance(1);
    EXPECT_EQ(m_scrollView->contentOffset(), CGPointMake(320, 0));
}

TEST_F(TapAwareScrollViewTests, APendingReportKeepsTheViewAlive)
{
    Ref<TapAwareScrollView> view = m_scrollView;
    m_touches.tap({ 100, 200 });
    // Counted with the report already waiting. Leaving the window may then give up just the
    // window's own reference, and the report must still arrive from the detached view.
    unsigned heldByOthers = view->retainCount();
    m_scrollView->removeFromSuperview();
    EXPECT_EQ(view->retainCount(), heldByOthers - 1);
    m_touches.advance(0.3);
    EXPECT_EQ(m_log.reports.size(), 1u);
}

TEST(TapAwareScrollViewClassTests, LayoutsCanNameItAsAScrollView)
{
    // The lookup goes by name, so the class has to be registered under this string as a kind of
    // UIScrollView.
    EXPECT_TRUE(UIClassRegistry::shared().isSubclass("TapAwareScrollView", "UIScrollView"));
}

} // namespace

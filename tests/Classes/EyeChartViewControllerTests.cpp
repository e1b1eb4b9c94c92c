/*
 * Drives the eye chart screen on a clock the tests move by hand and checks when its two bars show,
 * fade and change places with the chart. revealChart uncovers the chart, which starts the hide
 * timer; advanceTo and m_touches.advance then step to just before or just after an expected
 * moment. A fade sets the model alpha to its final value at once, so alpha() tells what was
 * decided and shownAlpha() how far the screen has got. barsOverChart and barsUnderChart check the
 * stacking, which changes at other moments than the alpha does.
 */
#include "EyeChartFixture.h"

#include "Platform/UIKit/UIScrollView.h"

namespace {

class EyeChartViewControllerTests : public EyeChartFixture { };

TEST_F(EyeChartViewControllerTests, TheChartFillsTheScreenBeneathBothBarsShownTheNavigationBarAPointLower)
{
    UIView& root = *m_chart->view();
    SnellenChartView& chart = *m_chart->snellenChartView();
    EXPECT_EQ(root.subviews().front().ptr(), &chart);
    EXPECT_EQ(chart.frame(), root.bounds());
    EXPECT_EQ(chart.type(), 0);
    EXPECT_EQ(chart.tapDelegate(), m_chart.get());
    EXPECT_EQ(chart.snellenChartViewDelegate(), m_chart.get());
    EXPECT_FALSE(chart.showsVerticalScrollIndicator());
    EXPECT_FALSE(chart.showsHorizontalScrollIndicator());

    CGRect toolbar = m_chart->downBar()->frame();
    // CGRectOffset moves only the origin: a toolbar at y 20 expects the other bar at y 21, with
    // the same size.
    EXPECT_EQ(m_chart->fakeBar()->frame(), CGRectOffset(toolbar, 0, 1));
    EXPECT_EQ(m_chart->downBar()->alpha(), 1);
    EXPECT_EQ(m_chart->fakeBar()->alpha(), 1);
    EXPECT_TRUE(barsOverChart());
    // Covered by its settings page, the chart has not appeared yet: no timer runs.
    EXPECT_FALSE(m_chart->hideBarTimer());
}

TEST_F(EyeChartViewControllerTests, BarsFadeFiveSecondsAfterTheChartAppearsAndAfterEachReturn)
{
    double appeared = revealChart();
    ASSERT_TRUE(m_chart->hideBarTimer());
    // Later steps count from the timer's own fire date, so the one-frame tolerance allowed below
    // does not add to theirs.
    double hideAt = m_chart->hideBarTimer()->fireDate();
    EXPECT_NEAR(hideAt - appeared, EyeChartViewController::hideBarDelay, frameSeconds);

    advanceTo(hideAt - 0.01);
    EXPECT_EQ(shownAlpha(*m_chart->downBar()), 1);
    EXPECT_TRUE(m_chart->hideBarTimer());

    // The fade takes 0.4 s; the model value is 0 from its start.
    advanceTo(hideAt + 0.2);
    EXPECT_FALSE(m_chart->hideBarTimer());
    EXPECT_EQ(m_chart->downBar()->alpha(), 0);
    EXPECT_EQ(m_chart->fakeBar()->alpha(), 0);
    // Halfway through the fade the shown value is somewhere in the middle; the wide bounds leave
    // the exact curve and frame open.
    EXPECT_GT(shownAlpha(*m_chart->downBar()), 0.1);
    EXPECT_LT(shownAlpha(*m_chart->downBar()), 0.9);
    // The bars must stay in front until the fade is over, or they would vanish behind the chart
    // partway.
    EXPECT_TRUE(barsOverChart());

    advanceTo(hideAt + 0.4 + frameSeconds);
    EXPECT_EQ(shownAlpha(*m_chart->downBar()), 0);
    EXPECT_EQ(shownAlpha(*m_chart->fakeBar()), 0);
    EXPECT_TRUE(barsUnderChart());

    // A single tap is reported 0.25 s after the finger lifts; the bars come back over 0.4 s.
    m_touches.tap(CGPointMake(160, 450));
    double lifted = m_touches.now();
    // 0.24 and 0.26 lie on either side of the 0.25 s report, so a report that comes early or late
    // by more than 0.01 s fails one of the two checks.
    advanceTo(lifted + 0.24);
    EXPECT_EQ(m_chart->downBar()->alpha(), 0);
    EXPECT_TRUE(barsUnderChart());
    advanceTo(lifted + 0.26);
    EXPECT_EQ(m_chart->downBar()->alpha(), 1);
    EXPECT_TRUE(barsOverChart());
    // No timer runs while the bars fade in. It starts when they are fully shown, so the delay is
    // not shortened by the fade.
    EXPECT_FALSE(m_chart->hideBarTimer());

    advanceTo(lifted + 0.25 + 0.4 + frameSeconds);
    EXPECT_EQ(shownAlpha(*m_chart->downBar()), 1);
    ASSERT_TRUE(m_chart->hideBarTimer());
    double hideAgainAt = m_chart->hideBarTimer()->fireDate();
    // With the finger lifted at t, the fade-in runs from t + 0.25 to t + 0.65, and the next hide
    // is due hideBarDelay after that.
    EXPECT_NEAR(hideAgainAt - (lifted + 0.25 + 0.4), EyeChartViewController::hideBarDelay, frameSeconds);

    advanceTo(hideAgainAt + 0.4 + frameSeconds);
    EXPECT_EQ(shownAlpha(*m_chart->downBar()), 0);
    EXPECT_TRUE(barsUnderChart());
}

TEST_F(EyeChartViewControllerTests, ASingleTapOnShownBarsHidesThemAtOnce)
{
    revealChart();
    m_touches.tap(m_onChart);
    m_touches.advance(0.26);
    EXPECT_EQ(m_chart->downBar()->alpha(), 0);
    // The tap has to cancel the pending timer as well, or it would fire later on bars that are
    // already hidden.
    EXPECT_FALSE(m_chart->hideBarTimer());
    m_touches.advance(0.4);
    EXPECT_TRUE(barsUnderChart());
    EXPECT_FALSE(m_chart->hideBarTimer());
}

TEST_F(EyeChartViewControllerTests, ATapDuringTheFadeShowsTheBarsAgainOverTheChart)
{
    revealChart();
    double hideAt = m_chart->hideBarTimer()->fireDate();
    // Its report comes 0.15 s into the fade.
    advanceTo(hideAt - 0.2);
    m_touches.tap(m_onChart);
    advanceTo(hideAt + 0.15 + frameSeconds);
    EXPECT_EQ(m_chart->downBar()->alpha(), 1);
    EXPECT_TRUE(barsOverChart());

    // The cut-short fade ends without putting the bars under the chart.
    advanceTo(hideAt + 0.15 + 0.4 + frameSeconds);
    // The first fade would have ended at hideAt + 0.4 and the new one ends at hideAt + 0.55. This
    // moment is past both, so a leftover completion of the first would show here.
    EXPECT_TRUE(barsOverChart());
    EXPECT_EQ(shownAlpha(*m_chart->downBar()), 1);
    EXPECT_EQ(shownAlpha(*m_chart->fakeBar()), 1);
    EXPECT_TRUE(m_chart->hideBarTimer());
}

TEST_F(EyeChartViewControllerTests, ADoubleTapChangesNothing)
{
    revealChart();
    // Holding a reference keeps the timer's address from being reused, so the pointer comparison
    // below proves that it is the same timer and not a new one.
    RefPtr<NSTimer> timer = m_chart->hideBarTimer();
    ASSERT_TRUE(timer);
    double hideAt = timer->fireDate();
    m_touches.tap(m_onChart);
    // 0.1 s between the taps is within the 0.25 s wait, so they count as one double tap. The 0.5 s
    // after them would bring out any late single-tap report.
    m_touches.advance(0.1);
    m_touches.tap(m_onChart);
    m_touches.advance(0.5);
    EXPECT_EQ(m_chart->downBar()->alpha(), 1);
    EXPECT_EQ(m_chart->hideBarTimer(), timer.get());
    EXPECT_EQ(timer->fireDate(), hideAt);

    advanceTo(hideAt + 0.4 + frameSeconds);
    // Called directly while the bars are hidden: counts other than 1 must not bring them back. A
    // change would show in the model alpha at once, so the clock need not move.
    m_chart->didTapWithCount(2, m_onChart);
    m_chart->didTapWithCount(0, m_onChart);
    EXPECT_EQ(m_chart->downBar()->alpha(), 0);
    EXPECT_TRUE(barsUnderChart());
}

TEST_F(EyeChartViewControllerTests, LeavingTheChartCancelsTheTimerAndComingBackStartsIt)
{
    revealChart();
    EXPECT_TRUE(m_chart->hideBarTimer());
    m_chart->settingAction();
    EXPECT_FALSE(m_chart->hideBarTimer());
    EXPECT_EQ(stackClassNames().back(), "SnellenChartSettingsViewController");

    // The bars stay shown however long the settings page stays up.
    m_touches.advance(10);
    // Ten seconds are twice the hide delay, so a timer left running would have faded the bars by
    // now.
    EXPECT_EQ(m_chart->downBar()->alpha(), 1);
    auto* settings = dynamicDowncast<SnellenChartSettingsViewController>(&m_stack->topViewController());
    ASSERT_TRUE(settings);
    settings->okAction();
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_EQ(stackClassNames().back(), "EyeChartViewController");
    EXPECT_TRUE(m_chart->hideBarTimer());
    EXPECT_EQ(m_chart->snellenChartView()->type(), 0);
}

TEST_F(EyeChartViewControllerTests, WhatHappensAfterTheChartIsCoveredLeavesItsBarsAsTheyWereLeft)
{
    revealChart();
    const struct {
        const char* name;
        // Brings the bars back or hides them: the last thing the chart hears before it is covered.
        bool hideFirst;
        // Seconds between the tap and the settings action. 0.1 comes before the 0.25 s report;
        // 0.35 is 0.1 s into the 0.4 s fade-in.
        double beforeSettings;
    } cases[] = {
        { "Settings before the report of a tap", false, 0.1 },
        { "Settings during the fade-in", true, 0.25 + 0.1 },
    };
    // The cases share one chart. Each ends with the chart in front, its bars shown and its timer
    // running, which is the state the next one starts from.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.hideFirst) {
            m_chart->showBar(false, true);
            m_touches.advance(EyeChartViewController::barAnimationDuration + frameSeconds);
            ASSERT_TRUE(barsUnderChart());
        }
        m_touches.tap(m_onChart);
        m_touches.advance(testCase.beforeSettings);
        m_chart->settingAction();
        m_touches.advance(10);
        // In the first case the late report would hide the shown bars; in the second the end of
        // the fade-in would start a timer. Neither may happen under the settings page.
        EXPECT_FALSE(m_chart->hideBarTimer());
        EXPECT_EQ(m_chart->downBar()->alpha(), 1);
        EXPECT_TRUE(barsOverChart());

        dynamicDowncast<SnellenChartSettingsViewController>(&m_stack->topViewController())->okAction();
        // The new delay counts from the end of the switch back, not from the OK press, so the
        // switch is added before the clock moves on.
        double back = m_touches.now() + switchSeconds;
        m_touches.advance(switchSeconds + frameSeconds);
        ASSERT_TRUE(m_chart->hideBarTimer());
        EXPECT_NEAR(m_chart->hideBarTimer()->fireDate() - back, EyeChartViewController::hideBarDelay, frameSeconds);
    }
}

TEST_F(EyeChartViewControllerTests, BackDuringTheFadeInFreesTheChartWhenItsTransitionEnds)
{
    revealChart();
    m_chart->showBar(false, true);
    m_touches.advance(EyeChartViewController::barAnimationDuration + frameSeconds);
    // Calling the delegate method skips the 0.25 s wait: the fade-in starts now and is still
    // running 0.1 s later, when the chart is left.
    m_chart->didTapWithCount(1, m_onChart);
    m_touches.advance(0.1);
    // Once the fixture gives up its own reference, an animation completion or timer that kept the
    // chart alive would leave this pointer set after the transition.
    WeakPtr<EyeChartViewController> chart { m_chart.get() };
    m_chart->backAction();
    m_chart = nullptr;
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_FALSE(chart);
}

TEST_F(EyeChartViewControllerTests, SettingsOpenOnlyForChartTypesZeroToTwo)
{
    revealChart();
    // 3 and -1 are the nearest values outside the accepted range on either side.
    for (int type : { 0, 1, 2, 3, -1 }) {
        SCOPED_TRACE(type);
        m_chart->setSnellenChartType(type);
        m_chart->settingAction();
        bool opens = type >= 0 && type <= 2;
        // The home menu and the chart make two screens; the settings page is the third.
        EXPECT_EQ(stackClassNames().size(), opens ? 3u : 2u);
        m_touches.advance(1);
        if (opens) {
            dynamicDowncast<SnellenChartSettingsViewController>(&m_stack->topViewController())->okAction();
            m_touches.advance(1);
        }
        EXPECT_EQ(m_chart->snellenChartType(), type);
    }
}

TEST_F(EyeChartViewControllerTests, BackPopsToTheHomeMenuAndTheLinePressesChangeNothing)
{
    revealChart();
    m_chart->didTapAtLine(1, 0);
    EXPECT_EQ(m_chart->downBar()->alpha(), 1);
    m_chart->backAction();
    // Leaving stops the timer at once, before the pop transition has run.
    EXPECT_FALSE(m_chart->hideBarTimer());
    m_touches.advance(1);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController" }));
}

}

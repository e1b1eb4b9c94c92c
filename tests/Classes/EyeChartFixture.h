#pragma once

#include "Classes/EyeChartViewController.h"
#include "Classes/SnellenChartSettingsViewController.h"
#include "HomeFixture.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>

// The eye chart as the home menu opens it: the chart beneath its settings page, with a documents
// folder of its own.
class EyeChartFixture : public HomeFixture {
protected:
    static constexpr double switchSeconds = 0.5;
    static constexpr double frameSeconds = 1.0 / 60;

    void SetUp() override
    {
        HomeFixture::SetUp();
        NSSetDocumentDirectory(m_documents.path());
        openEyeChart();
    }
    // From the home menu: the chart beneath its settings page.
    void openEyeChart()
    {
        m_home->eyeChartAction();
        m_touches.advance(1);
        auto screens = m_stack->viewControllers();
        ASSERT_EQ(screens.size(), 3u);
        m_chart = dynamicDowncast<EyeChartViewController>(screens[1]);
        m_settings = dynamicDowncast<SnellenChartSettingsViewController>(screens[2]);
        ASSERT_TRUE(m_chart && m_settings);
        ASSERT_TRUE(m_chart->downBar() && m_chart->fakeBar() && m_chart->snellenChartView());
    }
    void TearDown() override
    {
        m_settings = nullptr;
        m_chart = nullptr;
        HomeFixture::TearDown();
        NSSetDocumentDirectory({});
    }

    // The settings page's OK, and the time the chart has appeared by.
    double revealChart()
    {
        m_settings->okAction();
        m_settings = nullptr;
        double appeared = m_touches.now() + switchSeconds;
        m_touches.advance(switchSeconds + frameSeconds);
        return appeared;
    }

    // Moves the clock on to `time` (on the run loop's clock).
    void advanceTo(double time) { m_touches.advance(time - m_touches.now()); }

    static CGFloat shownAlpha(const UIView& view) { return view.layer().presentedGeometry().opacity; }

    size_t indexInScreen(const UIView& view) const
    {
        const auto& subviews = m_chart->view()->subviews();
        auto found = std::find_if(subviews.begin(), subviews.end(), [&](auto& subview) { return subview.ptr() == &view; });
        return static_cast<size_t>(found - subviews.begin());
    }
    // Front to back: the toolbar, the navigation bar behind it, then the chart.
    bool barsOverChart() const
    {
        return indexInScreen(*m_chart->downBar()) > indexInScreen(*m_chart->fakeBar())
            && indexInScreen(*m_chart->fakeBar()) > indexInScreen(*m_chart->snellenChartView());
    }
    bool barsUnderChart() const
    {
        return indexInScreen(*m_chart->downBar()) < indexInScreen(*m_chart->fakeBar())
            && indexInScreen(*m_chart->fakeBar()) < indexInScreen(*m_chart->snellenChartView());
    }

    TemporaryFolder m_documents;
    RefPtr<EyeChartViewController> m_chart;
    RefPtr<SnellenChartSettingsViewController> m_settings;
    // A point of the chart away from its buttons and bars, in the window.
    const CGPoint m_onChart = CGPointMake(100, 200);
};

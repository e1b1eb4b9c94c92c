#pragma once

#include "Classes/TestResult.h"
#include "Platform/UIKit/UIView.h"

#include <vector>

// Each eye's logMAR over time, one line per eye in its own colour, the time axis from the first
// acuity result to the last, logMAR 1.1 at the bottom and
// -0.3 at the top so that better sight is higher, with the 20/40 line of the screening rule.
class AcuityHistoryPlotView : public UIView {
public:
    using UIView::UIView;
    static void registerClass();

    // Any results; only acuity results are drawn.
    void setResults(const std::vector<TestResult>&);

    struct Point {
        double time;
        double logMAR;
    };
    // The eye's results in time order, `time` in seconds since the first acuity result.
    const std::vector<Point>& points(bool rightEye) const { return rightEye ? m_right : m_left; }
    // Where a point is drawn, in the view's coordinates.
    CGPoint position(const Point&) const;

    void drawRect(const CGRect&) override;

private:
    void drawEye(CGContext&, const std::vector<Point>&, const CGColor&) const;

    std::vector<Point> m_right;
    std::vector<Point> m_left;
    double m_span { 0 };
};

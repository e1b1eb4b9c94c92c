#pragma once

// Hears the presses of a Snellen chart's line buttons.
class SnellenChartViewDelegate {
public:
    // line: 1 for the top line ("20/200"); type: the chart's type at the time of the press.
    virtual void didTapAtLine(int line, int type) = 0;

protected:
    virtual ~SnellenChartViewDelegate() = default;
};

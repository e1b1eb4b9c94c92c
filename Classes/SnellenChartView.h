#pragma once

#include "Classes/TapAwareScrollView.h"
#include "VisionScience/acuity/OptotypeDisplay.h"

#include <array>
#include <string>
#include <vector>

class SnellenChartViewDelegate;
class UIButton;
class UIImageView;

// The Snellen eye chart at its natural size in a scroll view, with a small button beside each of
// its lines, titled with the line's acuity fraction. A press on a line's button reports the line to
// the chart delegate; taps on the chart itself go to the tap delegate.
//
// Chart type 0, the standard chart, is the only type with a picture and line positions. A line
// whose letters this screen would show under 5 device pixels high is not offered: its button is
// disabled.
class SnellenChartView : public TapAwareScrollView {
public:
    static constexpr const char* chartPictureName = "46px-Snellen_chart.png";
    static constexpr std::array<const char*, 11> snellenLineTitles {
        "20/200", "20/100", "20/70", "20/50", "20/40", "20/30", "20/25", "20/20", "20/15", "20/13", "20/10",
    };
    // Line i + 1 reads 20/snellenLineDenominators[i].
    static constexpr std::array<int, 11> snellenLineDenominators { 200, 100, 70, 50, 40, 30, 25, 20, 15, 13, 10 };
    // Chart type 0: the y of the buttons of lines 1 to 8; the last three lines have no button.
    static constexpr std::array<int, 8> snellenLinePositions { 118, 162, 194, 217, 238, 259, 280, 302 };
    static constexpr CGFloat buttonX = 210;
    static constexpr CGSize buttonSize { 60, 20 };
    static constexpr CGFloat buttonFontSize = 13;

    explicit SnellenChartView(const CGRect& frame = CGRectZero);
    ~SnellenChartView() override;

    int type() const { return m_type; }
    // Lays the chart of that type out again.
    void setType(int);

    // Not retained.
    SnellenChartViewDelegate* snellenChartViewDelegate() const { return m_snellenChartViewDelegate; }
    void setSnellenChartViewDelegate(SnellenChartViewDelegate* delegate) { m_snellenChartViewDelegate = delegate; }

    UIImageView& snellenChartImageView() const { return m_snellenChartImageView; }
    // Element i belongs to line i + 1, whether it is placed in the view or not.
    const std::vector<Ref<UIButton>>& buttonArray() const { return m_buttonArray; }

    void buttonAction(UIButton*);

    // How the main screen shows the chart: its device pixels per point and density.
    static acuity::OptotypeDisplay screenDisplay();
    // The titles of the chart's lines with a button that `display` cannot draw, top first.
    static std::vector<std::string> linesNotOffered(const acuity::OptotypeDisplay& display);

private:
    SnellenChartViewDelegate* m_snellenChartViewDelegate { nullptr };
    int m_type { 0 };
    Ref<UIImageView> m_snellenChartImageView;
    std::vector<Ref<UIButton>> m_buttonArray;
};

#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UILabel.h"
#include "VisionScience/acuity/OptotypeDisplay.h"

#include <string>

// The eye chart's settings page: how to take the test, and an OK that reveals the chart beneath.
// It chooses nothing: the chart keeps the type it had. It states the distance the chart is true to
// size at on this display, and names the lines this display cannot draw, which the chart does not
// offer.
class SnellenChartSettingsViewController : public KWViewController {
public:
    static constexpr const char* titleFontName = "Georgia-Bold";
    static constexpr CGFloat titleFontSize = 24;

    using KWViewController::KWViewController;
    static void registerClass();

    // The chart type the page was opened for; nothing reads it back.
    void setSnellenChartType(int type) { m_type = type; }

    UILabel* lblTitle() const { return m_lblTitle.get(); }
    UILabel* lblInch() const { return m_lblInch.get(); }
    UILabel* lblDistance() const { return m_lblDistance.get(); }
    UILabel* lblLinesNotOffered() const { return m_lblLinesNotOffered.get(); }

    // "21 inches · about 54 cm", or how to get a distance while the density is unknown.
    static std::string distanceText(const acuity::OptotypeDisplay&);
    // Which lines cannot be tested here and what to do; empty when every line can.
    static std::string linesNotOfferedText(const acuity::OptotypeDisplay&);

    void viewDidLoad() override;
    void okAction();

private:
    int m_type { 0 };
    RefPtr<UILabel> m_lblTitle;
    RefPtr<UILabel> m_lblInch;
    RefPtr<UILabel> m_lblDistance;
    RefPtr<UILabel> m_lblLinesNotOffered;
};

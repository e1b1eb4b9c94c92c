#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UILabel.h"

// The eye chart's settings page: how to take the test, and an OK that reveals the chart beneath.
// It chooses nothing: the chart keeps the type it had.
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

    void viewDidLoad() override;
    void okAction();

private:
    int m_type { 0 };
    RefPtr<UILabel> m_lblTitle;
    RefPtr<UILabel> m_lblInch;
};

/*
 * Checks the page that lies over the eye chart: its title and instructions, and that OK uncovers
 * the chart without changing the chart's type. The type is read from m_chart, so a value passed
 * back by the page would show.
 */
#include "EyeChartFixture.h"

#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UILabel.h"

namespace {

class SnellenChartSettingsViewControllerTests : public EyeChartFixture { };

TEST_F(SnellenChartSettingsViewControllerTests, TheTitleIsSetInGeorgiaBoldWithTheViewingInstructionsBelow)
{
    // Both labels are dereferenced below, so a missing one must stop the test here.
    ASSERT_TRUE(m_settings->lblTitle() && m_settings->lblInch());
    EXPECT_EQ(m_settings->lblTitle()->font().fontName(), "Georgia-Bold");
    EXPECT_EQ(m_settings->lblTitle()->font().pointSize(), 24);
    EXPECT_EQ(m_settings->lblTitle()->text(), "Eye Chart");
    const std::string& instructions = m_settings->lblInch()->text();
    for (const char* part : { "the distance the chart shows", "Cover one eye", "smallest line", "glasses", "good light", "not a diagnosis" })
        EXPECT_NE(instructions.find(part), std::string::npos) << part;
}

TEST_F(SnellenChartSettingsViewControllerTests, OKRevealsTheChartWithItsTypeUnchanged)
{
    UIView* ok = viewNamed("OK");
    ASSERT_TRUE(ok);
    m_touches.tap(*ok);
    // One frame more than the switch takes, so that its last step has run before the stack is
    // read.
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "EyeChartViewController" }));
    EXPECT_EQ(m_chart->snellenChartType(), 0);

    // Opened again from the chart for another type, the page still hands nothing back.
    m_chart->setSnellenChartType(2);
    m_chart->settingAction();
    m_touches.advance(switchSeconds + frameSeconds);
    auto* settings = dynamicDowncast<SnellenChartSettingsViewController>(&m_stack->topViewController());
    ASSERT_TRUE(settings);
    // The page gets 1 while the chart holds 2; with equal values, a type handed back would go
    // unnoticed.
    settings->setSnellenChartType(1);
    settings->okAction();
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_EQ(stackClassNames().back(), "EyeChartViewController");
    EXPECT_EQ(m_chart->snellenChartType(), 2);
}

}

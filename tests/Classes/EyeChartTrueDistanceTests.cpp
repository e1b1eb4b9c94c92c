// The chart on displays of known and unknown density: the distance its bar states, the lines it
// cannot draw, and the card calibration made in the application, kept in the documents folder.
#include "Classes/ScreenCalibrationViewController.h"
#include "EyeChartFixture.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIScreen.h"

#include <cmath>
#include <fstream>

namespace {

// A bank card's short side, 53.98 mm.
constexpr double cardHeightInches = 53.98 / 25.4;

// The chart on a screen chosen before the home menu opens it.
class EyeChartTrueDistance : public EyeChartFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        NSSetDocumentDirectory(m_documents.path());
    }
    void TearDown() override
    {
        EyeChartFixture::TearDown();
        UIScreen::mainScreen().setScale(UIScreen::defaultScale, UIScreen::defaultScale);
        UIScreen::mainScreen().setPixelsPerInch(std::nullopt);
    }

    // A screen shown at `nativeScale` device pixels per point with `ppi` of them to the inch.
    void open(CGFloat nativeScale, std::optional<CGFloat> ppi)
    {
        UIScreen::mainScreen().setScale(std::max<CGFloat>(1, std::ceil(nativeScale)), nativeScale);
        UIScreen::mainScreen().setPixelsPerInch(ppi);
        openEyeChart();
        ASSERT_TRUE(m_chart->distanceHint());
    }
    // Leaves the chart for the home menu, as a new start of the application would find it.
    void leaveChart()
    {
        m_chart->backAction();
        m_chart = nullptr;
        m_touches.advance(switchSeconds + frameSeconds);
        UIScreen::mainScreen().setPixelsPerInch(std::nullopt);
    }
    std::string hint() const { return m_chart->distanceHint()->titleForState(UIControlStateNormal); }
};

std::string expectedHint(double scale, double ppi)
{
    double inches = 5 * scale / ppi / std::tan(5.0 / 60 * M_PI / 180);
    return "Hold at " + std::to_string(std::lround(inches)) + " in (" + std::to_string(std::lround(inches * 2.54)) + " cm)";
}

}

TEST_F(EyeChartTrueDistance, TheBarStatesTheDistanceOfTrueSizeForTheDensityAndScale)
{
    struct Case {
        CGFloat scale;
        std::optional<CGFloat> ppi;
        const char* hint;
        const char* settings;
    } cases[] = {
        { 1, 96, "Hold at 36 in (91 cm)", "36 inches · about 91 cm" },
        { 2, 96, "Hold at 72 in (182 cm)", "72 inches · about 182 cm" },
        { 1, 110, "Hold at 31 in (79 cm)", "31 inches · about 79 cm" },
        { 1, 163, "Hold at 21 in (54 cm)", "21 inches · about 54 cm" },
        { 2, 326, "Hold at 21 in (54 cm)", "21 inches · about 54 cm" },
        { 3, 460, "Hold at 22 in (57 cm)", "22 inches · about 57 cm" },
        { 2, std::nullopt, "Calibrate for true size", "Calibrate on the chart's bar first" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        open(c.scale, c.ppi);
        ASSERT_TRUE(m_settings->lblDistance());
        EXPECT_EQ(m_settings->lblDistance()->text(), c.settings);
        EXPECT_EQ(m_settings->lblInch()->text().rfind("Hold the screen at the distance the chart shows on its bar.", 0), 0u);
        revealChart();
        EXPECT_EQ(hint(), c.hint);
        if (c.ppi) {
            EXPECT_EQ(hint(), expectedHint(c.scale, *c.ppi));
        }
        // Only the offer to calibrate is something to tap.
        EXPECT_EQ(m_chart->distanceHint()->isUserInteractionEnabled(), !c.ppi);
        leaveChart();
    }
}

TEST_F(EyeChartTrueDistance, LinesTheDisplayCannotDrawAreNotOfferedAndTheSettingsSayWhich)
{
    struct Case {
        CGFloat nativeScale;
        std::vector<std::string> notOffered;
        const char* says;
    } cases[] = {
        { 1, {}, "" },
        { 2, {}, "" },
        // 20/25 is 6.25 points, 4.7 pixels; 20/30 7.5 points, 5.6 pixels.
        { 0.75, { "20/25", "20/20" }, "This display cannot draw 20/25 and 20/20 sharply, so those lines are not offered: use a higher scale or a denser display." },
        { 0.9, { "20/20" }, "This display cannot draw 20/20 sharply, so that line is not offered: use a higher scale or a denser display." },
        // 20/40 is 10 points, just 5 pixels.
        { 0.5, { "20/30", "20/25", "20/20" }, "This display cannot draw 20/30, 20/25 and 20/20 sharply, so those lines are not offered: use a higher scale or a denser display." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nativeScale);
        open(c.nativeScale, 163);
        UILabel* label = m_settings->lblLinesNotOffered();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.says);
        EXPECT_EQ(label->isHidden(), c.notOffered.empty());
        revealChart();
        const auto& buttons = m_chart->snellenChartView()->buttonArray();
        for (size_t line = 0; line < SnellenChartView::snellenLinePositions.size(); ++line) {
            std::string title = SnellenChartView::snellenLineTitles[line];
            bool offered = std::find(c.notOffered.begin(), c.notOffered.end(), title) == c.notOffered.end();
            EXPECT_EQ(buttons[line]->isEnabled(), offered) << title;
        }
        leaveChart();
    }
}

TEST_F(EyeChartTrueDistance, ACardCalibrationGivesTheDistanceAndIsKeptForTheNextStart)
{
    open(2, std::nullopt);
    revealChart();
    ASSERT_EQ(hint(), "Calibrate for true size");
    m_touches.tap(*m_chart->distanceHint());
    m_touches.advance(switchSeconds + frameSeconds);
    auto* calibration = dynamicDowncast<ScreenCalibrationViewController>(&m_stack->topViewController());
    ASSERT_TRUE(calibration);

    // From the phone's design of 163 points to the inch, as far as the screen has room; then a
    // drag 20 points up, and two device pixels higher.
    EXPECT_EQ(calibration->bandHeight(), ScreenCalibrationViewController::largestBand);
    m_touches.drag(CGPointMake(160, 300), CGPointMake(160, 280));
    EXPECT_EQ(calibration->bandHeight(), ScreenCalibrationViewController::largestBand - 20);
    UIView* higher = viewNamed("Higher");
    ASSERT_TRUE(higher);
    m_touches.tap(*higher);
    m_touches.tap(*higher);
    EXPECT_EQ(calibration->bandHeight(), ScreenCalibrationViewController::largestBand - 19);
    EXPECT_EQ(calibration->cardView()->frame().size.height, calibration->bandHeight());
    double ppi = 2 * calibration->bandHeight() / cardHeightInches;
    EXPECT_NEAR(calibration->measuredPixelsPerInch(), ppi, 1e-3);

    m_touches.tap(*viewNamed("Save"));
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_EQ(stackClassNames().back(), "EyeChartViewController");
    EXPECT_EQ(hint(), expectedHint(2, ppi));
    // A distance is no longer a button.
    m_touches.tap(*m_chart->distanceHint());
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_EQ(stackClassNames().back(), "EyeChartViewController");

    // The next start finds it in the documents folder.
    leaveChart();
    open(2, std::nullopt);
    revealChart();
    EXPECT_EQ(hint(), expectedHint(2, ppi));
    leaveChart();

    // A density the display reports wins over the one kept.
    open(2, 326);
    revealChart();
    EXPECT_EQ(hint(), "Hold at 21 in (54 cm)");
    leaveChart();

    // A damaged file is no calibration.
    std::ofstream(ScreenCalibrationViewController::calibrationFilePath()) << "not a property list";
    open(2, std::nullopt);
    revealChart();
    EXPECT_EQ(hint(), "Calibrate for true size");
}

TEST_F(EyeChartTrueDistance, CancelKeepsNoCalibration)
{
    open(1, std::nullopt);
    revealChart();
    m_chart->calibrateAction();
    m_touches.advance(switchSeconds + frameSeconds);
    auto* calibration = dynamicDowncast<ScreenCalibrationViewController>(&m_stack->topViewController());
    ASSERT_TRUE(calibration);
    m_touches.tap(*viewNamed("Cancel"));
    m_touches.advance(switchSeconds + frameSeconds);
    EXPECT_EQ(stackClassNames().back(), "EyeChartViewController");
    EXPECT_EQ(hint(), "Calibrate for true size");
    EXPECT_FALSE(UIScreen::mainScreen().pixelsPerInch());
    EXPECT_FALSE(std::ifstream(ScreenCalibrationViewController::calibrationFilePath()));
}

/*
 * Tests the eye chart view by itself: how its type decides the picture, the content size and the
 * placed buttons, and how a press reaches the delegate as a line and a type. Type 0 is the one
 * laid out here, and expectTypeZeroButtons() checks it on a new chart, after a repeated setType()
 * and on the return from other types. The resource path is shared by the whole process, so it is
 * set anew around each test.
 */
#include "Classes/SnellenChartView.h"
#include "Classes/SnellenChartViewDelegate.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

class LinePresses : public SnellenChartViewDelegate {
public:
    void didTapAtLine(int line, int type) override { presses.emplace_back(line, type); }
    std::vector<std::pair<int, int>> presses;
};

class SnellenChartViewTests : public ::testing::Test, protected WindowFixture {
protected:
    // Has to come before a chart is made, since the chart's picture is looked up in the main
    // bundle.
    void SetUp() override { NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR); }
    void TearDown() override { NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR); }

    // Keeps the order of the subviews, back to front, and passes over the picture view and
    // whatever else is not a button.
    static std::vector<UIButton*> placedButtons(const SnellenChartView& chart)
    {
        std::vector<UIButton*> buttons;
        for (auto& subview : chart.subviews()) {
            if (auto* button = dynamic_cast<UIButton*>(subview.ptr()))
                buttons.push_back(button);
        }
        return buttons;
    }

    // The eight placed buttons, top to bottom, at x 210, 60 x 20, titled for their lines.
    static void expectTypeZeroButtons(const SnellenChartView& chart)
    {
        const struct {
            const char* title;
            CGFloat y;
        } lines[] = {
            { "20/200", 118 }, { "20/100", 162 }, { "20/70", 194 }, { "20/50", 217 },
            { "20/40", 238 }, { "20/30", 259 }, { "20/25", 280 }, { "20/20", 302 },
        };
        std::vector<UIButton*> placed = placedButtons(chart);
        // The loop indexes the table by the number of placed buttons, so a ninth would read past
        // its end.
        ASSERT_EQ(placed.size(), std::size(lines));
        for (size_t line = 0; line < placed.size(); ++line) {
            SCOPED_TRACE(lines[line].title);
            // Compares pointers: the placed buttons must be the very objects that open
            // buttonArray(), in the same order.
            EXPECT_EQ(placed[line], chart.buttonArray()[line].ptr());
            EXPECT_EQ(placed[line]->frame(), CGRectMake(210, lines[line].y, 60, 20));
            for (UIControlState state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled, UIControlStateSelected })
                EXPECT_EQ(placed[line]->titleForState(state), lines[line].title);
        }
        // The picture has to be at the back, or it would cover the buttons.
        EXPECT_EQ(chart.subviews().front().ptr(), &chart.snellenChartImageView());
    }
};

TEST_F(SnellenChartViewTests, ANewChartShowsThePictureWithEightOfItsElevenLineButtons)
{
    // The frame is smaller than the picture, so the 320 x 460 expected below cannot have come from
    // the frame.
    Ref chart = makeRef<SnellenChartView>(CGRectMake(0, 0, 100, 50));
    EXPECT_EQ(chart->type(), 0);
    expectTypeZeroButtons(chart);

    RefPtr picture = UIImage::imageNamed(SnellenChartView::chartPictureName);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), CGSizeMake(320, 460));
    EXPECT_EQ(chart->contentSize(), picture->size());
    EXPECT_TRUE(chart->snellenChartImageView().image());
    EXPECT_EQ(chart->snellenChartImageView().frame(), CGRectMake(0, 0, 320, 460));
    EXPECT_TRUE(chart->isDirectionalLockEnabled());

    ASSERT_EQ(chart->buttonArray().size(), 11u);
    const char* hiddenLines[] = { "20/15", "20/13", "20/10" };
    // The last three buttons are fully made, with title and press event, but are in no view. Index
    // 8 pairs with the first hidden title, 20/15.
    for (size_t index = 8; index < 11; ++index) {
        UIButton& button = chart->buttonArray()[index];
        SCOPED_TRACE(hiddenLines[index - 8]);
        EXPECT_EQ(button.superview(), nullptr);
        EXPECT_EQ(button.currentTitle(), hiddenLines[index - 8]);
        EXPECT_EQ(button.buttonType(), UIButtonType::RoundedRect);
        EXPECT_EQ(button.allControlEvents(), UIControlEventTouchUpInside);
    }
}

TEST_F(SnellenChartViewTests, LayingOutTheSameTypeAgainPlacesNoSecondButton)
{
    Ref chart = makeRef<SnellenChartView>(CGRectMake(0, 0, 320, 460));
    chart->setType(0);
    chart->setType(0);
    expectTypeZeroButtons(chart);
    // The picture view and eight buttons make nine; buttons made afresh by a repeated call would
    // raise the count.
    EXPECT_EQ(chart->subviews().size(), 9u);
}

TEST_F(SnellenChartViewTests, APressReportsItsLineAndTheTypeOfTheMoment)
{
    Ref chart = makeRef<SnellenChartView>(CGRectMake(0, 0, 320, 480));
    LinePresses delegate;
    chart->setSnellenChartViewDelegate(&delegate);
    m_window->addSubview(chart);

    m_touches.tap(*chart->buttonArray()[0]);
    m_touches.tap(*chart->buttonArray()[7]);
    // Level with the first button, which spans y 118 to 138, but left of its edge at x 210, so
    // nothing is reported.
    m_touches.tap(CGPointMake(100, 128));
    EXPECT_EQ(delegate.presses, (std::vector<std::pair<int, int>> { { 1, 0 }, { 8, 0 } }));

    chart->setType(2);
    chart->buttonArray()[3]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(delegate.presses.back(), std::make_pair(4, 2));

    // Without a delegate a press goes nowhere, so the count stays at three: two taps and one sent
    // event.
    chart->setSnellenChartViewDelegate(nullptr);
    chart->buttonArray()[0]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(delegate.presses.size(), 3u);
    m_touches.advance(1);
}

TEST_F(SnellenChartViewTests, OtherTypesHaveNeitherPictureNorButtons)
{
    Ref chart = makeRef<SnellenChartView>(CGRectMake(0, 0, 320, 460));
    // The step from 0 to 1 has a picture and buttons to clear; the later ones start from an empty
    // chart. A negative type is kept as given.
    for (int type : { 1, 2, -1 }) {
        SCOPED_TRACE(type);
        chart->setType(type);
        EXPECT_EQ(chart->type(), type);
        EXPECT_FALSE(chart->snellenChartImageView().image());
        EXPECT_EQ(chart->contentSize(), CGSizeZero);
        EXPECT_EQ(chart->snellenChartImageView().frame().size, CGSizeZero);
        EXPECT_TRUE(placedButtons(chart).empty());
    }
    // The buttons stay in buttonArray() while off the chart, and the same ones must return to
    // their places.
    chart->setType(0);
    expectTypeZeroButtons(chart);
}

TEST_F(SnellenChartViewTests, AMissingPictureLeavesAnEmptyChartWithItsButtons)
{
    // Pictures stay cached once loaded: look in a fresh process that has never loaded the chart.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child answers through its exit code, as a failed expectation there would not reach this
    // process. It is 0 when picture, content size and picture frame are empty and the first and
    // eighth buttons stand at y 118 and 302.
    EXPECT_EXIT({
        TemporaryFolder emptyBundle;
        NSBundle::mainBundle().setResourcePath(emptyBundle.path());
        Ref chart = makeRef<SnellenChartView>(CGRectMake(0, 0, 320, 460));
        std::vector<UIButton*> placed = placedButtons(chart);
        bool empty = !chart->snellenChartImageView().image() && chart->contentSize() == CGSizeZero
            && chart->snellenChartImageView().frame() == CGRectZero;
        bool placedAsUsual = placed.size() == 8 && placed[0]->frame() == CGRectMake(210, 118, 60, 20)
            && placed[7]->frame() == CGRectMake(210, 302, 60, 20);
        std::exit(empty && placedAsUsual ? 0 : 1);
    }, ::testing::ExitedWithCode(0), "");
}

}

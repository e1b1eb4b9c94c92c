// The mouse wheel on the application's own screens: it scrolls an index list under the pointer
// and turns a gallery's pages one a notch, as a swipe would.
#include "Classes/ColorTestListViewController.h"
#include "Classes/ColorTestViewController.h"
#include "Classes/TapAwareScrollView.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UITableView.h"
#include "tests/Classes/GalleryScreenFixture.h"

namespace {

// One notch as the window backend hands it on: the wheel rolled towards the user by 40 points.
constexpr CGFloat notchTowardsUser = -40;

class ScrollWheelScreenTests : public GalleryScreenFixture {
protected:
    void SetUp() override
    {
        GalleryScreenFixture::SetUp();
        std::vector<GalleryFixtureRow> plates;
        for (int pk = 1; pk <= 16; ++pk)
            plates.push_back({ pk, 1 + pk % 3, "12", "A number" });
        writeContent({ { 1, 1, "Squares", "a" } }, plates);
        startAtHome();
    }

    void wheel(CGFloat deltaX, CGFloat deltaY)
    {
        m_window->sendScrollWheel(CGPointMake(160, 240), deltaX, deltaY);
    }
};

TEST_F(ScrollWheelScreenTests, TheWheelTurnsTheGalleryPageByPage)
{
    auto& browser = openFromHome<ColorTestViewController>(&RootViewController::colorTestAction);
    ASSERT_EQ(browser.currentImageNumber(), 0);
    wheel(0, notchTowardsUser);
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 1);
    EXPECT_FLOAT_EQ(browser.scrollView()->contentOffset().x, 320);
    wheel(0, -notchTowardsUser);
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 0);
    EXPECT_FLOAT_EQ(browser.scrollView()->contentOffset().x, 0);
}

TEST_F(ScrollWheelScreenTests, TheWheelScrollsTheIndexListUnderThePointer)
{
    openFromHome<ColorTestViewController>(&RootViewController::colorTestAction);
    barButtonLabelled("List")->sendAction();
    m_touches.advance(transitionEnd);
    auto* list = dynamic_cast<ColorTestListViewController*>(&m_stack->topViewController());
    ASSERT_TRUE(list);
    m_window->layoutIfNeeded();
    ASSERT_GT(list->table()->contentSize().height, 480);
    wheel(0, 3 * notchTowardsUser);
    EXPECT_FLOAT_EQ(list->table()->contentOffset().y, 120);
    wheel(0, -10 * notchTowardsUser);
    EXPECT_FLOAT_EQ(list->table()->contentOffset().y, 0) << "no further than the top";
}

} // namespace

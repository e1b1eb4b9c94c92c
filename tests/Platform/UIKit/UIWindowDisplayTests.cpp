/*
 * Drives a window through displayIfNeeded and checks both the area it reports as redrawn and the
 * pixels left in its surface. The fixture fills the space under the 20-point status bar with two
 * side-by-side views that record their drawRect calls, so damage to one can be told from damage to
 * the other. The first display of a window covers everything, so tests about later changes display
 * once beforehand. The status bar tests also touch process-wide state: the main screen, the run
 * loop, the shared application and the time zone.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIStatusBar.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/KeyWindowTest.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class CountingView : public UIView {
public:
    using UIView::UIView;
    // One entry per drawRect call, in the view's own coordinates, so the size is the number of
    // redraws.
    std::vector<CGRect> drawn;
    void drawRect(const CGRect& rect) override { drawn.push_back(rect); }
};

// Reads one pixel at a position in points: at scale 2, point (100, 100) is pixel (200, 200). The
// word compares as alpha, red, green, blue from the top byte down. The point must lie within the
// surface, as no bounds are checked.
uint32_t pixelAt(const CGContext& context, CGFloat x, CGFloat y)
{
    size_t px = static_cast<size_t>(x * context.scale());
    size_t py = static_cast<size_t>(y * context.scale());
    uint32_t word;
    // Rows are stepped by bytesPerRow and not by width times 4, so any padding at the end of a row
    // is respected. The copy avoids reading a word through a byte pointer.
    std::memcpy(&word, context.data() + py * context.bytesPerRow() + px * 4, 4);
    return word;
}

class UIWindowDisplayTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        // The window is used before the base SetUp runs, so it has to exist from the fixture's
        // construction. A scale of 2 makes points and pixels differ, which would expose a mix-up
        // of the two.
        m_window->setScale(2);
        m_window->addSubview(left);
        m_window->addSubview(right);
        left->setBackgroundColor(UIColor::whiteColor().ptr());
        right->setBackgroundColor(UIColor::redColor().ptr());
        KeyWindowTest::SetUp();
    }

    Ref<CountingView> left = makeRef<CountingView>(CGRectMake(0, 20, 160, 460));
    Ref<CountingView> right = makeRef<CountingView>(CGRectMake(160, 20, 160, 460));
};

}

TEST_F(UIWindowDisplayTest, OnlyChangedAreasAreRedrawnAndNothingWhileNothingChanges)
{
    EXPECT_EQ(m_window->displayIfNeeded(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(left->drawn.size(), 1u);
    EXPECT_EQ(right->drawn.size(), 1u);
    EXPECT_EQ(m_window->surface().widthInPixels(), 640u);
    EXPECT_EQ(pixelAt(m_window->surface(), 100, 100), 0xffffffffu);
    EXPECT_EQ(pixelAt(m_window->surface(), 200, 100), 0xffff0000u);

    EXPECT_FALSE(m_window->needsDisplay());
    // An empty rectangle is the answer when nothing was pending.
    EXPECT_EQ(m_window->displayIfNeeded(), CGRectZero);
    EXPECT_EQ(left->drawn.size(), 1u);

    right->setNeedsDisplayInRect(CGRectMake(10, 10, 5, 5));
    // The damage is given in the view's coordinates and reported in the window's: 160 + 10 = 170
    // and 20 + 10 = 30.
    EXPECT_EQ(m_window->displayIfNeeded(), CGRectMake(170, 30, 5, 5));
    EXPECT_EQ(left->drawn.size(), 1u);
    ASSERT_EQ(right->drawn.size(), 2u);
    EXPECT_EQ(right->drawn.back(), CGRectMake(10, 10, 5, 5));

    // Hiding a view redraws what it covered.
    right->setHidden(true);
    EXPECT_EQ(m_window->displayIfNeeded(), CGRectMake(160, 20, 160, 460));
    // With the red view gone, the window's opaque black shows.
    EXPECT_EQ(pixelAt(m_window->surface(), 200, 100), 0xff000000u);
}

TEST_F(UIWindowDisplayTest, TheWindowSaysWhenItHasSomethingToDraw)
{
    // Uses up the initial full redraw; without it needsDisplay would be true whatever the changes
    // below do. The later displays separate one change from the next in the same way.
    m_window->displayIfNeeded();
    EXPECT_FALSE(m_window->needsDisplay());
    left->setAlpha(0.5f);
    EXPECT_TRUE(m_window->needsDisplay());
    m_window->displayIfNeeded();
    EXPECT_FALSE(m_window->needsDisplay());
    right->setCenter(CGPointMake(200, 200));
    EXPECT_TRUE(m_window->needsDisplay()) << "a move needs layout and drawing";
    m_window->displayIfNeeded();
    left->setNeedsDisplay();
    EXPECT_TRUE(m_window->needsDisplay());
}

TEST_F(UIWindowDisplayTest, TheStatusBarIsDrawnAboveTheApplicationFrame)
{
    m_window->displayIfNeeded();
    // Black with the time in white: some pixels of its middle are light.
    bool light = false;
    // Half-point steps visit every pixel at scale 2. The lowest byte is blue, which is enough to
    // tell white text from black, and the loops stop at the first light pixel.
    for (CGFloat x = 130; x < 190 && !light; x += 0.5f) {
        for (CGFloat y = 4; y < 16 && !light; y += 0.5f)
            light = (pixelAt(m_window->surface(), x, y) & 0xff) > 0x80;
    }
    EXPECT_TRUE(light);
    EXPECT_EQ(pixelAt(m_window->surface(), 5, 5), 0xff000000u);
    EXPECT_EQ(UIStatusBar::frame(), CGRectMake(0, 0, 320, 20));
}

TEST(UIStatusBar, WhereTheDeviceShowsItsOwnTheWindowDrawsNoClockOrBattery)
{
    UIScreen::mainScreen().setDrawsStatusBar(false);
    NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>());
    {
        Ref window = makeRef<UIWindow>();
        window->setScale(2);
        // What lies under the strip shows there, untouched: a view reaching up under it.
        Ref under = makeRef<UIView>(CGRectMake(0, -10, 320, 100));
        under->setBackgroundColor(UIColor::redColor().ptr());
        window->addSubview(under);
        window->makeKeyAndVisible();
        window->displayIfNeeded();
        for (CGFloat x = 0; x < 320; x += 0.5f) {
            for (CGFloat y = 0; y < 20; y += 0.5f)
                ASSERT_EQ(pixelAt(window->surface(), x, y), 0xffff0000u) << x << " " << y;
        }
        // Nor does it wake up to turn the clock's minute.
        EXPECT_FALSE(NSRunLoop::mainRunLoop().nextDueTime());
        // The shared application is reset while the window still exists; the window's Ref goes at
        // the end of the block.
        UIApplication::sharedApplication().reset();
    }
    UIScreen::mainScreen().setDrawsStatusBar(true);
}

TEST(UIStatusBar, ShowsTheTimeOfDayOnATwelveHourClock)
{
    const char* savedZone = getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. Afterwards savedZone
    // serves just to tell an unset variable from an empty one.
    std::string saved = savedZone ? savedZone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ.
    tzset();
    // 2001-01-01 00:00 UTC is absolute time 0.
    EXPECT_EQ(UIStatusBar::timeText(0), "12:00 AM");
    // The 59 seconds are dropped, not rounded up to 9:42.
    EXPECT_EQ(UIStatusBar::timeText(9 * 3600 + 41 * 60 + 59), "9:41 AM");
    EXPECT_EQ(UIStatusBar::timeText(12 * 3600 + 5 * 60), "12:05 PM");
    EXPECT_EQ(UIStatusBar::timeText(23 * 3600 + 59 * 60), "11:59 PM");
    if (savedZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

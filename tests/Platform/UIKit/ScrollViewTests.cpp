/*
 * Plays touches, wheel turns and passing time against a scroll view in a window, and checks where
 * its offset goes and what its delegate hears. The fixture joins the view to the window and sets a
 * log as delegate; a test gives the content its size, sends touches through m_touches, then calls
 * advance so that glides, bounces and animations can run. What follows a release shows only after
 * time has passed, so a check of the resting offset comes after settle or a long enough advance.
 * Offsets and phase events are logged in separate lists, so the order between the two kinds is not
 * recorded.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIScrollViewDelegate.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/Platform/UIKit/TouchRecorder.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class ScrollLog : public UIScrollViewDelegate {
public:
    std::vector<CGPoint> offsets;
    std::vector<std::string> events;

    // The offset is read at the moment of the report, so the list is the path as the delegate
    // could see it, with a repeated position appearing twice.
    void scrollViewDidScroll(UIScrollView* view) override { offsets.push_back(view->contentOffset()); }
    void scrollViewWillBeginDragging(UIScrollView*) override { events.push_back("willBeginDragging"); }
    // The flag is folded into the text, so one comparison of the event list checks both that the
    // drag ended and whether movement was to follow.
    void scrollViewDidEndDragging(UIScrollView*, bool willDecelerate) override
    {
        events.push_back(willDecelerate ? "didEndDragging decelerating" : "didEndDragging");
    }
    void scrollViewDidEndDecelerating(UIScrollView*) override { events.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView*) override { events.push_back("didEndScrollingAnimation"); }
};

// A scroll view that writes down the touch messages reaching it.
class RecordingScrollView : public UIScrollView {
public:
    using UIScrollView::UIScrollView;
    std::vector<std::string> messages;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override
    {
        // The base class acts first, so recording leaves the scroll view's own handling of the
        // touch unchanged.
        UIScrollView::touchesEnded(touches, event);
        messages.push_back("ended");
    }
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override
    {
        UIScrollView::touchesCancelled(touches, event);
        messages.push_back("cancelled");
    }
};

class ScrollViewTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        m_window->addSubview(scrollView);
        scrollView->setDelegate(&log);
    }
    void TearDown() override
    {
        // Taken off before the base class tears down: a view leaving its window may report a
        // forced stop, and log is destroyed before scrollView because it is declared after it.
        scrollView->setDelegate(nullptr);
        KeyWindowTest::TearDown();
    }

    // Five pages are 1600 points wide, which puts the last page at offset 1280. The height equals
    // the view's, so there is nothing to scroll vertically.
    void makePaging(int pages = 5)
    {
        scrollView->setContentSize(CGSizeMake(320 * pages, 480));
        scrollView->setPagingEnabled(true);
    }
    void makeVertical(CGFloat height = 2000) { scrollView->setContentSize(CGSizeMake(320, height)); }
    // Three seconds outlast the bounces, page turns and 0.3 s animations played here. Faster
    // flicks in long content are given five.
    void settle() { m_touches.advance(3); }

    // The view starts at the window's origin, so touch points need no conversion; at offset zero
    // they are content points as well.
    Ref<RecordingScrollView> scrollView = makeRef<RecordingScrollView>(CGRectMake(0, 0, 320, 480));
    ScrollLog log;
};

TEST_F(ScrollViewTest, APagingDragReportsEveryMoveAndSettlesOnTheNextPage)
{
    makePaging();
    // The finger moves 200 points left in 10 moves of 20. That is also why the followed offset is
    // checked below with a tolerance of 21, a little more than one move.
    m_touches.drag({ 300, 240 }, { 100, 240 }, 0.3, 10);
    EXPECT_EQ(log.events, (std::vector<std::string> { "willBeginDragging", "didEndDragging decelerating" }));
    ASSERT_GE(log.offsets.size(), 9u) << "a report for each move of the drag";
    // Strictly growing offsets rule out both a step back and the same position reported twice.
    for (size_t i = 1; i < log.offsets.size(); ++i) {
        EXPECT_GT(log.offsets[i].x, log.offsets[i - 1].x);
        EXPECT_EQ(log.offsets[i].y, 0);
    }
    EXPECT_NEAR(scrollView->contentOffset().x, 200 - UIScrollPhysics::dragSlop, 21) << "the content followed the finger";
    // Counted before time moves on, so further entries can only come from the settling.
    size_t duringDrag = log.offsets.size();
    m_touches.advance(0.1);
    EXPECT_GT(log.offsets.size(), duringDrag) << "the settling is reported too";
    EXPECT_TRUE(scrollView->isDecelerating());
    settle();
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(320, 0));
    EXPECT_EQ(log.offsets.back(), CGPointMake(320, 0));
    EXPECT_EQ(log.events.back(), "didEndDecelerating");
    EXPECT_FALSE(scrollView->isDecelerating());
}

// Follows the page as a gallery does: the page changes once the offset is within a tenth of a
// page of a boundary.
class PageTracker : public UIScrollViewDelegate {
public:
    int page { 0 };
    std::vector<int> changes;
    void scrollViewDidScroll(UIScrollView* view) override
    {
        float width = view->frame().size.width;
        float q = view->contentOffset().x / width;
        // Rounding down also handles a pull before the first page: at -16 of 320 points q is
        // -0.05, n is -1 and f is 0.95, which still gives page 0.
        int n = static_cast<int>(std::floor(q));
        double f = static_cast<double>(q - static_cast<float>(n));
        // Between the two limits the old page is kept, so a view wavering around the middle causes
        // no changes. With pages of 320, offset 290 gives f = 0.906 and page 1, offset 340 gives f
        // = 0.0625 and also page 1, while 160 leaves the page as it was.
        int next = f > 0.9 ? n + 1 : f < 0.1 ? n : page;
        if (next != page)
            changes.push_back(page = next);
    }
};

TEST_F(ScrollViewTest, AGalleryFollowsItsPagesThroughDragsAndAnimatedJumps)
{
    makePaging(6);
    PageTracker tracker;
    // The tracker takes the place of the fixture's log, which therefore stays empty in this test.
    scrollView->setDelegate(&tracker);
    m_touches.drag({ 300, 240 }, { 120, 240 }, 0.2, 8);
    settle();
    EXPECT_EQ(tracker.changes, (std::vector<int> { 1 }));
    // The next button's animated scroll.
    scrollView->scrollRectToVisible(CGRectMake(320 * 2, 0, 320, 480), true);
    // The animation runs from 320 to 640, and the tracker changes only beyond 1.9 pages, which is
    // offset 608. A tenth of a second must not get that far.
    m_touches.advance(0.1);
    EXPECT_EQ(tracker.changes, (std::vector<int> { 1 })) << "still on the way";
    settle();
    EXPECT_EQ(tracker.changes, (std::vector<int> { 1, 2 }));
    // The index list's jump while the gallery is covered.
    scrollView->scrollRectToVisible(CGRectMake(320 * 5, 0, 320, 480), false);
    // Pages 3 and 4 are missing because an unanimated jump reports no positions in between. It
    // also needs no advance.
    EXPECT_EQ(tracker.changes, (std::vector<int> { 1, 2, 5 }));
}

TEST_F(ScrollViewTest, ASlowShortPagingDragGoesBackAndAFastOneTurnsThePage)
{
    makePaging();
    // 100 points slowly, then the finger rests before it lifts: less than half a page, no flick.
    m_touches.down({ 250, 240 });
    // Ten moves of 10 points, 0.05 s apart, make 200 points per second and end at x = 150, where
    // the finger later lifts.
    for (int step = 1; step <= 10; ++step) {
        m_touches.advance(0.05);
        m_touches.move({ 250.0f - step * 10.0f, 240 });
    }
    // The rest lets the measured speed die away, so only the distance decides: 100 of 320 points
    // is less than half a page.
    m_touches.advance(0.3);
    m_touches.up({ 150, 240 });
    settle();
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 0));

    // A quick flick of 60 points.
    m_touches.drag({ 250, 240 }, { 190, 240 }, 0.06, 3);
    settle();
    // Sixty points are under a fifth of a page, so it is the speed, 60 / 0.06 = 1000 points per
    // second, that turns it.
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(320, 0));
}

TEST_F(ScrollViewTest, AnAnimatedScrollRectToVisibleReportsOnTheWay)
{
    makePaging();
    scrollView->scrollRectToVisible(CGRectMake(640, 0, 320, 480), true);
    EXPECT_TRUE(log.offsets.empty()) << "nothing moves before the first frame";
    m_touches.advance(0.1);
    ASSERT_FALSE(log.offsets.empty());
    EXPECT_GT(log.offsets.back().x, 0);
    EXPECT_LT(log.offsets.back().x, 640);
    // Together with the first 0.1 s this makes 0.4 s, past the end of the animation.
    m_touches.advance(0.3);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(640, 0));
    EXPECT_EQ(log.offsets.back(), CGPointMake(640, 0));
    // At 60 frames per second 0.3 s holds 18 frames; asking for 10 leaves room for frames that
    // bring no new offset.
    EXPECT_GE(log.offsets.size(), 10u) << "about one report per frame over 0.3 s";
    EXPECT_EQ(log.events, (std::vector<std::string> { "didEndScrollingAnimation" }));

    // A jump reports its scroll at once.
    log.offsets.clear();
    scrollView->scrollRectToVisible(CGRectMake(0, 0, 320, 480), false);
    // Exactly one entry, with no advance before it: the report comes from within the call.
    EXPECT_EQ(log.offsets, (std::vector<CGPoint> { CGPointMake(0, 0) }));
}

TEST_F(ScrollViewTest, MovingOffsetsLieOnThePixelGridSoPagesMeetWithoutASeam)
{
    // With two pixels to a point, a position is on the grid when it is a multiple of half a point.
    m_window->setScale(2);
    makePaging();
    // Doubling turns grid positions into whole numbers: 100.5 becomes 201 and passes, 100.3
    // becomes 200.6 and is counted. An offset counts once even if both its coordinates are off,
    // and a negative remainder counts too.
    auto offPixelGrid = [&] {
        size_t count = 0;
        for (CGPoint offset : log.offsets)
            count += std::fmod(offset.x * 2, 1.0f) != 0 || std::fmod(offset.y * 2, 1.0f) != 0;
        return count;
    };
    // An animated scroll, a drag with a finger between pixels, then its glide to the page.
    scrollView->scrollRectToVisible(CGRectMake(640, 0, 320, 480), true);
    settle();
    m_touches.drag({ 300.3f, 240 }, { 170.1f, 240.2f }, 0.2, 7);
    settle();
    // Guards the next check, which would hold trivially if hardly any offsets had been reported.
    ASSERT_GE(log.offsets.size(), 20u);
    EXPECT_EQ(offPixelGrid(), 0u);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(960, 0));
    // Offsets set outright are kept as given.
    scrollView->setContentOffset(CGPointMake(100.3f, 0));
    // An exact comparison is right here, since rounding to the half-point grid would give 100.5.
    EXPECT_EQ(scrollView->contentOffset().x, 100.3f);
}

TEST_F(ScrollViewTest, ScrollRectToVisibleScrollsAsLittleAsShowsTheRectangle)
{
    makeVertical(2000);
    scrollView->setContentOffset(CGPointMake(0, 500));
    struct Case {
        CGRect rect;
        CGFloat expectedY;
    };
    // From offset 500 the view shows 500 to 980. A rectangle from 1000 to 1044 therefore needs
    // only 1044 - 480 = 564, while the last one, reaching to 2300, is held to the greatest offset,
    // 2000 - 480 = 1520.
    const Case cases[] = {
        { CGRectMake(0, 600, 320, 100), 500 }, // already shown
        { CGRectMake(0, 1000, 320, 44), 1044 - 480 }, // below: its bottom edge comes to the bottom
        { CGRectMake(0, 300, 320, 44), 300 }, // above: its top comes to the top
        { CGRectMake(0, 100, 320, 900), 100 }, // taller than the view: its top
        { CGRectMake(0, 1900, 320, 400), 2000 - 480 }, // beyond the content: as far as the content goes
    };
    for (const auto& c : cases) {
        // Each case starts from the same place, because the least scroll depends on what is
        // already shown.
        scrollView->setContentOffset(CGPointMake(0, 500));
        scrollView->scrollRectToVisible(c.rect, false);
        EXPECT_EQ(scrollView->contentOffset().y, c.expectedY) << c.rect.origin.y << " " << c.rect.size.height;
    }
}

TEST_F(ScrollViewTest, ATapOnContentEndsWhereItBeganAndReachesTheScrollView)
{
    makeVertical();
    // This recorder passes its messages on, which is how the scroll view comes to hear of a touch
    // that began on its content.
    Ref plain = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 100), true);
    Ref picture = makeRef<UIImageView>(CGRectMake(0, 100, 320, 100));
    scrollView->addSubview(plain);
    scrollView->addSubview(picture);

    m_touches.tap({ 50, 50 });
    EXPECT_EQ(plain->messages(), (std::vector<std::string> { "began", "ended" }));
    EXPECT_EQ(scrollView->messages, (std::vector<std::string> { "ended" })) << "through the responder chain";

    m_touches.advance(1);
    m_touches.tap({ 50, 150 });
    EXPECT_EQ(scrollView->messages, (std::vector<std::string> { "ended", "ended" })) << "a picture takes no touches: the scroll view has it";
    EXPECT_TRUE(log.offsets.empty());

    // A drag is no tap: the content and the scroll view hear it cancelled, never ended.
    m_touches.advance(1);
    // The first move is still within the slop and goes to the content. The move that crosses it
    // cancels the content's touch, and later moves only scroll, so one "moved" is recorded.
    m_touches.drag({ 50, 80 }, { 50, 20 });
    EXPECT_EQ(plain->messages(), (std::vector<std::string> { "began", "ended", "began", "moved", "cancelled" })) << "a move within the slop is the content's";
    EXPECT_EQ(scrollView->messages, (std::vector<std::string> { "ended", "ended", "cancelled" }));
    m_touches.advance(1);
    // The content has scrolled up, so this point lies below the plain view. The scroll view is
    // then the touched view itself, and its cancellation does not come by way of a recorder.
    m_touches.drag({ 50, 180 }, { 50, 100 });
    EXPECT_EQ(scrollView->messages, (std::vector<std::string> { "ended", "ended", "cancelled", "cancelled" }));
}

TEST_F(ScrollViewTest, ContentThatLeavesDuringATouchDoesNotStopLaterDrags)
{
    makeVertical();
    Ref page = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 200));
    scrollView->addSubview(page);
    m_touches.down({ 100, 100 });
    // The local reference keeps the page alive, but when the finger lifts the touched view is no
    // longer in the window. The scroll view must still finish with that touch, or the next drag
    // would not scroll.
    page->removeFromSuperview();
    m_touches.up({ 100, 100 });
    m_touches.advance(1);
    m_touches.drag({ 100, 300 }, { 100, 200 });
    EXPECT_GT(scrollView->contentOffset().y, 50);
}

TEST_F(ScrollViewTest, ADragCancelsAPressedButton)
{
    makeVertical();
    Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    button->setFrame(CGRectMake(100, 100, 120, 40));
    scrollView->addSubview(button);
    std::vector<std::string> actions;
    button->addAction(nullptr, [&](UIControl&) { actions.push_back("up inside"); }, UIControlEventTouchUpInside);
    button->addAction(nullptr, [&](UIControl&) { actions.push_back("cancel"); }, UIControlEventTouchCancel);

    m_touches.down({ 160, 120 });
    m_touches.advance(0.05);
    m_touches.move({ 160, 114 });
    EXPECT_TRUE(button->isHighlighted()) << "6 points are not a drag yet";
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    m_touches.advance(0.05);
    // The finger is now 20 points from where it went down, enough for a drag. The button is
    // cancelled by this move, not when the finger lifts.
    m_touches.move({ 160, 100 });
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(actions, (std::vector<std::string> { "cancel" }));
    m_touches.advance(0.05);
    m_touches.move({ 160, 60 });
    EXPECT_GT(scrollView->contentOffset().y, 30);
    m_touches.up({ 160, 60 });
    EXPECT_EQ(actions, (std::vector<std::string> { "cancel" })) << "no action when the finger lifts";

    // Without a drag the button works as ever.
    settle();
    // The button moved with the content, so the offset goes back to zero to put it under the tap
    // again. Settling first keeps a leftover glide from carrying it away.
    scrollView->setContentOffset(CGPointZero);
    m_touches.tap({ 160, 120 });
    EXPECT_EQ(actions, (std::vector<std::string> { "cancel", "up inside" }));
}

TEST_F(ScrollViewTest, AFlickGlidesAndComesToRestInsideTheContent)
{
    makeVertical(5000);
    // 200 points in 0.1 s are 2000 points per second. A glide covers about half its speed in
    // points, so it ends near offset 1200, far from the limit of 4520.
    m_touches.drag({ 160, 400 }, { 160, 200 }, 0.1, 5);
    CGFloat released = scrollView->contentOffset().y;
    EXPECT_EQ(log.events, (std::vector<std::string> { "willBeginDragging", "didEndDragging decelerating" }));
    m_touches.advance(0.5);
    CGFloat later = scrollView->contentOffset().y;
    EXPECT_GT(later, released + 300) << "about 2000 points per second glide on";
    m_touches.advance(5);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_GT(scrollView->contentOffset().y, later);
    EXPECT_LT(scrollView->contentOffset().y, 5000 - 480);
    EXPECT_EQ(log.events.back(), "didEndDecelerating");
}

// Both movements have a known target, a page or the offset asked for, so leaving the window takes
// the view straight there and still sends the closing event.
TEST_F(ScrollViewTest, AViewThatLeavesItsWindowComesToRestAtOnceWhereItWasHeading)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        CGPoint rest;
        const char* lastEvent;
    };
    const Case cases[] = {
        { "settling on a page", [&] { makePaging(); m_touches.drag({ 300, 240 }, { 100, 240 }, 0.3, 10); }, CGPointMake(320, 0), "didEndDecelerating" },
        { "an animated jump", [&] { makePaging(); scrollView->setContentOffset(CGPointMake(640, 0), true); }, CGPointMake(640, 0), "didEndScrollingAnimation" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The previous case took the view out of the window, so it is put back before the next
        // begins. The log is not cleared between cases, which is why only the last event is
        // compared.
        m_window->addSubview(scrollView);
        scrollView->setContentOffset(CGPointZero);
        test.start();
        m_touches.advance(0.05);
        // Makes sure the movement is still under way; had it finished, the removal below would
        // prove nothing.
        ASSERT_NE(scrollView->contentOffset(), test.rest);
        scrollView->removeFromSuperview();
        // No time passes between the removal and this check, so the view must reach its target
        // within the removal itself.
        EXPECT_EQ(scrollView->contentOffset(), test.rest);
        EXPECT_EQ(log.events.back(), test.lastEvent);
        EXPECT_FALSE(scrollView->isDecelerating());
        size_t reports = log.offsets.size();
        m_touches.advance(1);
        EXPECT_EQ(log.offsets.size(), reports) << "nothing moves it any more";
    }
}

TEST_F(ScrollViewTest, AGlideStopsWhereTheViewLeavesItsWindowAndGoesOnWithinIt)
{
    makeVertical(5000);
    m_touches.drag({ 160, 400 }, { 160, 200 }, 0.1, 5);
    // Moved between views of the same window it goes on gliding.
    Ref holder = makeRef<UIView>(m_window->bounds());
    m_window->addSubview(holder);
    // The scroll view changes its parent but not its window, so its glide must survive the move.
    holder->addSubview(scrollView);
    CGFloat moved = scrollView->contentOffset().y;
    m_touches.advance(0.1);
    ASSERT_TRUE(scrollView->isDecelerating());
    EXPECT_GT(scrollView->contentOffset().y, moved);
    // Out of the window with its holder: it stops where it is.
    holder->removeFromSuperview();
    // Only the holder was removed, so the scroll view has to notice that its window is gone
    // through its parent. A free glide has no page to go to and keeps the offset it had.
    CGFloat left = scrollView->contentOffset().y;
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(log.events.back(), "didEndDecelerating");
    m_touches.advance(1);
    EXPECT_EQ(scrollView->contentOffset().y, left);
}

TEST_F(ScrollViewTest, PulledPastAnEdgeItStretchesAndBouncesBack)
{
    makeVertical(1000);
    m_touches.down({ 160, 100 });
    // The finger goes down 200 points from the top of the content. Unstretched, the offset would
    // be -(200 - dragSlop), the bound used below.
    for (int step = 1; step <= 10; ++step) {
        m_touches.advance(0.03);
        m_touches.move({ 160, 100.0f + step * 20.0f });
    }
    CGFloat pulled = scrollView->contentOffset().y;
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -(200 - UIScrollPhysics::dragSlop)) << "the rubber band gives less than the finger moved";
    // Holding still takes the speed out of the release, so the bounce starts from rest.
    m_touches.advance(0.3);
    m_touches.up({ 160, 300 });
    m_touches.advance(0.2);
    // After 0.2 s the spring is still on its way, between the pulled offset and the edge.
    EXPECT_LT(scrollView->contentOffset().y, 0);
    EXPECT_GT(scrollView->contentOffset().y, pulled);
    settle();
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    EXPECT_EQ(log.events.back(), "didEndDecelerating");

    // Without bouncing the content stops at the edge.
    scrollView->setBounces(false);
    m_touches.drag({ 160, 100 }, { 160, 300 });
    // Read with no advance after the drag, so a stretch past the edge would still be there to see.
    EXPECT_EQ(scrollView->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, DirectionalLockKeepsADragOnOneAxis)
{
    scrollView->setContentSize(CGSizeMake(2000, 2000));
    scrollView->setDirectionalLockEnabled(true);
    scrollView->setContentOffset(CGPointMake(500, 500));
    // 100 points across against 20 up is clearly sideways, so the lock drops the vertical part
    // completely and y stays exactly 500.
    m_touches.drag({ 200, 200 }, { 100, 180 }, 0.5, 10);
    EXPECT_GT(scrollView->contentOffset().x, 500);
    EXPECT_EQ(scrollView->contentOffset().y, 500);

    scrollView->setDirectionalLockEnabled(false);
    // Lets the first glide end, so the second drag, identical but for the switch, starts from
    // rest.
    m_touches.advance(5);
    m_touches.drag({ 200, 200 }, { 100, 180 }, 0.5, 10);
    EXPECT_NE(scrollView->contentOffset().y, 500);
}

TEST_F(ScrollViewTest, IndicatorsShowWhileScrollingUnlessSwitchedOff)
{
    makeVertical();
    // A reference to the view's own indicators, so each later check reads their state at that
    // moment.
    const UIScrollIndicators& indicators = scrollView->scrollIndicators();
    EXPECT_FALSE(indicators.isVerticalVisible());
    m_touches.down({ 160, 300 });
    m_touches.advance(0.05);
    m_touches.move({ 160, 250 });
    EXPECT_TRUE(indicators.isVerticalVisible());
    EXPECT_FALSE(indicators.isHorizontalVisible()) << "the content is no wider than the view";
    CGRect bar = indicators.verticalFrame();
    // The bar's track is the view's height less an inset at either end, and the bar takes 480 /
    // 2000 = 0.24 of it.
    EXPECT_NEAR(bar.size.height, (480 - 2 * UIScrollIndicators::inset) * 480 / 2000, 1) << "as long as the visible share";
    EXPECT_GT(bar.origin.x, 310);
    m_touches.advance(0.3);
    m_touches.up({ 160, 250 });
    settle();
    EXPECT_FALSE(indicators.isVerticalVisible()) << "faded once scrolling stopped";
    EXPECT_TRUE(scrollView->subviews().empty()) << "the bars are no subviews";

    scrollView->setShowsVerticalScrollIndicator(false);
    m_touches.drag({ 160, 300 }, { 160, 200 });
    EXPECT_FALSE(indicators.isVerticalVisible());
}

TEST_F(ScrollViewTest, AFingerCatchesAGlideAndTheContentNeverHearsIt)
{
    makeVertical(5000);
    Ref content = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 5000));
    scrollView->addSubview(content);
    m_touches.drag({ 160, 400 }, { 160, 200 }, 0.1, 5);
    // Drops what the first drag sent to the content, so an entry found at the end must come from
    // the touch that caught the glide.
    content->entries.clear();
    m_touches.advance(0.2);
    ASSERT_TRUE(scrollView->isDecelerating());
    m_touches.down({ 160, 240 });
    // Touching down is enough to stop the glide; the finger need not move.
    EXPECT_FALSE(scrollView->isDecelerating());
    CGFloat caught = scrollView->contentOffset().y;
    m_touches.advance(0.3);
    EXPECT_EQ(scrollView->contentOffset().y, caught);
    m_touches.up({ 160, 240 });
    EXPECT_TRUE(content->entries.empty());
}

TEST_F(ScrollViewTest, TheMouseWheelScrolls)
{
    makeVertical(2000);
    m_window->sendScrollWheel(CGPointMake(160, 240), 0, -40);
    // The offset moves against the sign of the wheel: -40 gives +40. The turn by 100 would then
    // lead to -60 and is held at 0, without the stretch a finger gets.
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 40)) << "rolled towards the user: what lies below comes up";
    m_window->sendScrollWheel(CGPointMake(160, 240), 0, 100);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(0, 0)) << "never past the edge";

    // A paging gallery turns one page a notch, the ordinary wheel going sideways.
    makePaging();
    m_window->sendScrollWheel(CGPointMake(160, 240), 0, -40);
    // The second notch comes before the first page turn has had time to run. It must count from
    // the page being headed for, not from the offset on screen, to end at 2 * 320 = 640.
    m_window->sendScrollWheel(CGPointMake(160, 240), 0, -40);
    m_touches.advance(0.5);
    EXPECT_EQ(scrollView->contentOffset(), CGPointMake(640, 0));
}

}

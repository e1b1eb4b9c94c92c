/*
 * Drives the picture browser through galleries opened from the home menu and checks which pages
 * are alive, what the title counts, when the bars show and when the browser is freed. A test
 * writes a content of a chosen size, opens a gallery, then scrolls, taps or calls an action and
 * advances m_touches to let scrolls, fades and timers run. The current number, the live pages and
 * the title follow the scroll offset, so they are checked together. A browser can be freed once it
 * leaves the stack, so the tests about its lifetime hold it by WeakPtr.
 */
#include "Classes/ColorTestImageBrowseView.h"
#include "Classes/ColorTestViewController.h"
#include "Classes/PictureListViewController.h"
#include "Classes/TapAwareScrollView.h"
#include "Classes/VisionIllusionViewController.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIToolbar.h"
#include "tests/Classes/GalleryScreenFixture.h"

#include <algorithm>

namespace {

// Offsets in these tests are counted in pages and multiplied by this width, so 2.5 pages are 800
// points.
constexpr CGFloat pageWidth = 320;

class PictureBrowserViewControllerTests : public GalleryScreenFixture {
protected:
    // The content is written before the home menu starts, and both galleries get the same count.
    // The reference returned is to a controller the stack holds, so it must not be used after the
    // browser has left.
    ColorTestViewController& openPlates(int count)
    {
        writeGalleriesOf(count);
        startAtHome();
        return openFromHome<ColorTestViewController>(&RootViewController::colorTestAction);
    }

    // Returns the numbers of the filled slots and checks on the way that each such page lies in
    // the scroll view at its own place: slot 2 has to start at x = 640.
    static std::vector<int> livePages(const PictureBrowserViewController& browser)
    {
        std::vector<int> pages;
        const auto& slots = browser.imageBrowseViewArray();
        for (size_t index = 0; index < slots.size(); ++index) {
            if (slots[index]) {
                pages.push_back(static_cast<int>(index));
                EXPECT_EQ(slots[index]->superview(), browser.scrollView());
                CGRect frame = slots[index]->frame();
                EXPECT_NEAR(frame.origin.x, pageWidth * static_cast<CGFloat>(index), 0.01);
                EXPECT_EQ(frame.size, CGSizeMake(pageWidth, 460));
            }
        }
        return pages;
    }
    // Counts the real subviews, where livePages reads the slots. A page cleared from its slot but
    // left in the scroll view shows up here.
    static size_t pageViewsInScrollView(const PictureBrowserViewController& browser)
    {
        const auto& subviews = browser.scrollView()->subviews();
        return static_cast<size_t>(std::count_if(subviews.begin(), subviews.end(), [](const Ref<UIView>& view) { return dynamic_cast<PictureBrowseView*>(view.ptr()); }));
    }
    static std::string title(const PictureBrowserViewController& browser) { return browser.upBar()->topItem()->title(); }
    // A higher index is nearer to the front. The cast is there because view() is called on a
    // browser passed as const.
    static size_t indexInRoot(const PictureBrowserViewController& browser, UIView* view)
    {
        const auto& subviews = const_cast<PictureBrowserViewController&>(browser).view()->subviews();
        return static_cast<size_t>(std::find_if(subviews.begin(), subviews.end(), [&](const Ref<UIView>& subview) { return subview.ptr() == view; }) - subviews.begin());
    }
    static bool barsInFront(const PictureBrowserViewController& browser)
    {
        size_t scroll = indexInRoot(browser, browser.scrollView());
        return indexInRoot(browser, browser.upBar()) > scroll && indexInRoot(browser, browser.downBar()) > scroll;
    }
    // Sets the offset at once, without a scroll animation, and takes fractions of a page as well
    // as places beyond either end.
    void jumpTo(PictureBrowserViewController& browser, CGFloat pages)
    {
        browser.scrollView()->setContentOffset(CGPointMake(pageWidth * pages, 0));
    }
    // Lets the bars fade out by themselves.
    void waitForTheBarsToHide(PictureBrowserViewController& browser)
    {
        ASSERT_TRUE(browser.hideBarTimer());
        // The time left until the timer fires, plus the whole fade, plus a small margin, so the
        // bars have finished hiding when this returns.
        m_touches.advance(browser.hideBarTimer()->fireDate() - m_touches.now() + PictureBrowserViewController::barAnimationDuration + 0.1);
        ASSERT_EQ(browser.upBar()->alpha(), 0);
    }

    using OpenGallery = void (RootViewController::*)();
    // Lets a test run the same steps on both galleries through the home menu's own actions.
    static constexpr OpenGallery bothGalleries[] = { &RootViewController::colorTestAction, &RootViewController::visionIllusionAction };
};

TEST_F(PictureBrowserViewControllerTests, ATenPictureGalleryJustOpened)
{
    ColorTestViewController& browser = openPlates(10);
    EXPECT_EQ(browser.imageCount(), 10);
    EXPECT_EQ(browser.pkArray(), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    // The first page has no neighbour on its left, so two pages are alive instead of three.
    EXPECT_EQ(livePages(browser), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(title(browser), "Color Test: 1/10");
    auto* first = dynamic_cast<ColorTestImageBrowseView*>(browser.imageBrowseViewArray()[0].get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->colorTestImagePk(), 1);
    EXPECT_TRUE(first->clipsToBounds());

    TapAwareScrollView& scrollView = *browser.scrollView();
    EXPECT_EQ(indexInRoot(browser, &scrollView), 0u);
    // Ten pages of 320 points make 3200.
    EXPECT_EQ(scrollView.contentSize(), CGSizeMake(3200, 460));
    EXPECT_TRUE(scrollView.isPagingEnabled());
    EXPECT_FALSE(scrollView.showsHorizontalScrollIndicator());
    EXPECT_EQ(scrollView.tapDelegate(), &browser);
    EXPECT_FLOAT_EQ(browser.upBar()->alpha(), 0.8f);
    EXPECT_FLOAT_EQ(browser.downBar()->alpha(), 0.8f);
    EXPECT_TRUE(browser.scrollViewIsShowing());
    EXPECT_TRUE(browser.hideBarTimer());
}

TEST_F(PictureBrowserViewControllerTests, TheToolbarHasHomeThenTheHintAndEverythingFitsTheWidth)
{
    ColorTestViewController& browser = openPlates(3);
    const auto& items = browser.downBar()->items();
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0]->accessibilityLabel(), "Home");
    EXPECT_EQ(items[1]->systemItem(), UIBarButtonSystemItem::FlexibleSpace);
    auto* hint = dynamic_cast<UILabel*>(items[2]->customView());
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), "Double tap image to show Description");
    EXPECT_EQ(hint->frame().origin, CGPointZero);

    for (const char* label : { "Home", "List", "Previous", "Play", "Next" })
        EXPECT_TRUE(barButtonLabelled(label)) << label;
    EXPECT_EQ(barButtonLabelled("Play"), browser.playBarButton());

    // The frames are read directly below, so the layout must be done first.
    browser.downBar()->layoutIfNeeded();
    browser.upBar()->layoutIfNeeded();
    for (UIView* bar : { static_cast<UIView*>(browser.downBar()), static_cast<UIView*>(browser.upBar()) }) {
        std::vector<CGRect> frames;
        for (auto& view : bar->subviews())
            frames.push_back(view->frame());
        // The title's rectangle is added by hand, so the buttons are checked against the title as
        // well as against each other.
        if (bar == browser.upBar())
            frames.push_back(browser.upBar()->titleRect());
        for (size_t index = 0; index < frames.size(); ++index) {
            EXPECT_GE(CGRectGetMinX(frames[index]), 0);
            EXPECT_LE(CGRectGetMaxX(frames[index]), 320);
            for (size_t other = index + 1; other < frames.size(); ++other)
                EXPECT_FALSE(CGRectIntersectsRect(frames[index], frames[other])) << index << " and " << other;
        }
    }
}

TEST_F(PictureBrowserViewControllerTests, TheWindowOfThreePagesFollowsAtATenthOfAPageFromABoundary)
{
    ColorTestViewController& browser = openPlates(10);
    jumpTo(browser, 2);
    EXPECT_EQ(browser.currentImageNumber(), 2);
    EXPECT_EQ(livePages(browser), (std::vector<int> { 1, 2, 3 }));

    const struct {
        CGFloat offset;
        // The order of the steps matters, because the result depends on the page before. From page
        // 2 the number changes past 2.9, and from page 3 it changes back below 2.1. An offset of
        // 2.5 therefore gives 2 on the way up and 3 on the way down, which keeps the number from
        // flickering around a boundary.
        int current;
    } steps[] = { { 2.5f, 2 }, { 2.89f, 2 }, { 2.91f, 3 }, { 2.5f, 3 }, { 2.11f, 3 }, { 2.09f, 2 } };
    for (auto step : steps) {
        SCOPED_TRACE(step.offset);
        jumpTo(browser, step.offset);
        EXPECT_EQ(browser.currentImageNumber(), step.current);
        EXPECT_EQ(livePages(browser), (std::vector<int> { step.current - 1, step.current, step.current + 1 }));
        EXPECT_EQ(title(browser), "Color Test: " + std::to_string(step.current + 1) + "/10");
    }
}

TEST_F(PictureBrowserViewControllerTests, SwipesTurnPagesKeepingAtMostThreePages)
{
    ColorTestViewController& browser = openPlates(10);
    swipe(true);
    swipe(true);
    EXPECT_EQ(browser.currentImageNumber(), 2);
    EXPECT_EQ(title(browser), "Color Test: 3/10");
    // Two swipes have shown pages 0 to 3, so one of them must have been taken out of the scroll
    // view again.
    EXPECT_EQ(pageViewsInScrollView(browser), 3u);
    swipe(false);
    EXPECT_EQ(title(browser), "Color Test: 2/10");
    EXPECT_EQ(livePages(browser), (std::vector<int> { 0, 1, 2 }));
}

TEST_F(PictureBrowserViewControllerTests, PreviousAndPlayWaitForAScrollReportAndNextDoesNot)
{
    ColorTestViewController& browser = openPlates(10);
    // Previous on the first page scrolls nothing but still holds the guard.
    browser.privouseImageAction();
    EXPECT_TRUE(browser.scrollViewIsScrolling());
    // The guard held by Previous makes Play do nothing.
    browser.playImageAction();
    EXPECT_FALSE(browser.isPlaying());

    browser.nextImageAction();
    m_touches.advance(0.05);
    // The scroll's first report lifts the guard.
    EXPECT_FALSE(browser.scrollViewIsScrolling());
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 1);

    browser.playImageAction();
    EXPECT_TRUE(browser.isPlaying());
    EXPECT_EQ(browser.playBarButton()->image()->resourceName(), "btn_play.png");
    // Play holds the guard too, so a second press before a scroll report does not stop the
    // playing.
    browser.playImageAction();
    EXPECT_TRUE(browser.isPlaying());

    // Both presses start from page 1 and aim at page 2, so together they turn one page. The scroll
    // also lifts the guard, and the next Play can stop the playing.
    browser.nextImageAction();
    browser.nextImageAction();
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 2);
    browser.playImageAction();
    EXPECT_FALSE(browser.isPlaying());
    EXPECT_EQ(browser.playBarButton()->image()->resourceName(), "btn_pause.png");
    // Stopping has taken the guard again without a scroll to lift it, so this Previous is ignored
    // and the number stays 2.
    browser.privouseImageAction();
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 2);

    browser.nextImageAction();
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 3);
    // The second Previous comes before the first one's scroll has reported.
    browser.privouseImageAction();
    browser.privouseImageAction();
    m_touches.advance(1);
    EXPECT_EQ(browser.currentImageNumber(), 2);

    // Next on the last page leaves the offset at 9 * 320 = 2880.
    jumpTo(browser, 9);
    browser.nextImageAction();
    m_touches.advance(1);
    EXPECT_EQ(browser.scrollView()->contentOffset().x, 9 * pageWidth);
}

TEST_F(PictureBrowserViewControllerTests, BarsFadeFiveSecondsAfterShownAndASingleTapToggles)
{
    ColorTestViewController& browser = openPlates(3);
    ASSERT_TRUE(browser.hideBarTimer());
    // Stops a hundredth of a second before the timer is due, when the bars must still be at full
    // strength.
    m_touches.advance(browser.hideBarTimer()->fireDate() - m_touches.now() - 0.01);
    EXPECT_FLOAT_EQ(browser.upBar()->alpha(), 0.8f);
    m_touches.advance(0.1);
    // Hiding: the model value is already 0, the bars still in front.
    EXPECT_EQ(browser.upBar()->alpha(), 0);
    EXPECT_FALSE(browser.hideBarTimer());
    EXPECT_TRUE(barsInFront(browser));
    // Once the fade is over the bars move behind the scroll view, so the order of the subviews
    // tells a finished hide from a running one.
    m_touches.advance(0.45);
    EXPECT_FALSE(barsInFront(browser));
    EXPECT_EQ(browser.downBar()->alpha(), 0);

    m_touches.tap({ 160, 240 });
    m_touches.advance(0.3);
    EXPECT_TRUE(barsInFront(browser));
    EXPECT_FLOAT_EQ(browser.upBar()->alpha(), 0.8f);
    // The fade-in is still running here. The timer starts when it ends, so the five seconds count
    // from the bars being fully shown and not from the tap.
    EXPECT_FALSE(browser.hideBarTimer());
    m_touches.advance(0.4);
    ASSERT_TRUE(browser.hideBarTimer());
    double shownAt = m_touches.now();
    EXPECT_NEAR(browser.hideBarTimer()->fireDate(), shownAt + 5, 0.05);

    m_touches.tap({ 160, 240 });
    m_touches.advance(0.3);
    EXPECT_EQ(browser.upBar()->alpha(), 0);
    // Hiding by a tap has to drop the pending timer as well.
    EXPECT_FALSE(browser.hideBarTimer());
    m_touches.advance(0.5);
    EXPECT_FALSE(barsInFront(browser));
}

TEST_F(PictureBrowserViewControllerTests, ADoubleTapFlipsTheCurrentPageAndLeavesTheBars)
{
    ColorTestViewController& browser = openPlates(5);
    // Moves to page 1 first, so the test can tell a flip of the current page from a flip of the
    // first one.
    swipe(true);
    PictureBrowseView* page = browser.imageBrowseViewArray()[1].get();
    ASSERT_TRUE(page);
    m_touches.tap({ 160, 240 });
    m_touches.advance(0.1);
    m_touches.tap({ 160, 240 });
    m_touches.advance(0.3);
    EXPECT_TRUE(page->isFilping());
    EXPECT_FALSE(page->showsFront());
    EXPECT_TRUE(browser.imageBrowseViewArray()[0]->showsFront());
    // Neither tap of the pair may count as a single tap, which would have hidden the bars.
    EXPECT_FLOAT_EQ(browser.upBar()->alpha(), 0.8f);
    m_touches.advance(0.8);
    EXPECT_FALSE(page->isFilping());

    // A page that leaves the window comes back as a new one, picture side up.
    swipe(true);
    // Now on page 3 with pages 2 to 4 alive. Page 1 is gone from its slot, so the pointer taken
    // above must not be used any more.
    swipe(true);
    EXPECT_FALSE(browser.imageBrowseViewArray()[1]);
    swipe(false);
    swipe(false);
    EXPECT_TRUE(browser.imageBrowseViewArray()[1]->showsFront());
}

TEST_F(PictureBrowserViewControllerTests, AOnePictureGalleryAndAnEmptyOneTurnNoPageAndDoNotFail)
{
    // One illusion with the pk 7 and no plates, so a single content serves both cases.
    writeContent({ { 7, 1, "Only", "One" } }, {});
    startAtHome();
    auto& illusions = openFromHome<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
    EXPECT_EQ(livePages(illusions), (std::vector<int> { 0 }));
    EXPECT_EQ(title(illusions), "Vision Illusion: 1/1");
    illusions.nextImageAction();
    illusions.privouseImageAction();
    m_touches.advance(1);
    EXPECT_EQ(illusions.scrollView()->contentOffset().x, 0);
    illusions.homeAction();
    m_touches.advance(transitionEnd);

    auto& plates = openFromHome<ColorTestViewController>(&RootViewController::colorTestAction);
    // The title shows the current number plus one, which for an empty gallery gives 1 of 0.
    EXPECT_EQ(title(plates), "Color Test: 1/0");
    EXPECT_TRUE(livePages(plates).empty());
    EXPECT_EQ(plates.scrollView()->contentSize().width, 0);
    // With no page to flip and no row for the pk 7, both calls must leave the number at 0.
    plates.didTapWithCount(2, CGPointZero);
    plates.scrollToPageWithPk(7);
    EXPECT_EQ(plates.currentImageNumber(), 0);
}

TEST_F(PictureBrowserViewControllerTests, TheHomeButtonRevealsTheHomeMenuAndTheBrowserGoes)
{
    ColorTestViewController& browser = openPlates(3);
    // A weak pointer does not keep the browser alive, so it turns null when the last owner lets
    // go.
    WeakPtr<ColorTestViewController> weak { &browser };
    barButtonLabelled("Home")->sendAction();
    m_touches.advance(transitionEnd);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController" }));
    m_touches.advance(1);
    EXPECT_FALSE(weak.get());
}

TEST_F(PictureBrowserViewControllerTests, ABrowserLeftWhileItsPageSettlesGoesWithItsScrollView)
{
    ColorTestViewController& browser = openPlates(3);
    WeakPtr<ColorTestViewController> weak { &browser };
    WeakPtr<UIScrollView> scrollView { browser.scrollView() };
    // A slow drag half a page long springs back for longer than the move to the home menu takes.
    m_touches.drag({ 290, 240 }, { 130, 240 }, 1.0, 20);
    // Makes sure the test has what it needs: the scroll view is still moving when Home is pressed.
    ASSERT_TRUE(scrollView->isDecelerating());
    barButtonLabelled("Home")->sendAction();
    m_touches.advance(transitionEnd);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController" }));
    // Checked right at the end of the transition, without the extra second of the previous test,
    // so an unfinished scroll must not keep the browser or its scroll view.
    EXPECT_FALSE(weak.get());
    EXPECT_FALSE(scrollView.get());
}

TEST_F(PictureBrowserViewControllerTests, LeavingDuringTheBarsFadeInStartsNoTimerOnTheBrowserThatWent)
{
    writeGalleriesOf(5);
    startAtHome();
    for (OpenGallery open : bothGalleries) {
        auto& browser = openFromHome<PictureBrowserViewController>(open);
        SCOPED_TRACE(browser.className());
        WeakPtr<PictureBrowserViewController> weak { &browser };
        // The bars must be hidden first, so that the next tap begins a fade-in and not a hide.
        waitForTheBarsToHide(browser);
        // Home within the fade-in that a tap began: the browser goes when its transition ends.
        browser.didTapWithCount(1, CGPointZero);
        m_touches.advance(0.2);
        browser.homeAction();
        m_touches.advance(transitionEnd);
        // A timer started by the interrupted fade-in would hold the browser and keep this pointer
        // set.
        EXPECT_FALSE(weak);
    }

    auto& browser = openFromHome<ColorTestViewController>(&RootViewController::colorTestAction);
    waitForTheBarsToHide(browser);
    // List within the fade-in: the covered browser keeps its bars as they were left.
    browser.didTapWithCount(1, CGPointZero);
    m_touches.advance(0.2);
    browser.listAction();
    m_touches.advance(transitionEnd);
    EXPECT_FALSE(browser.hideBarTimer());
    // Twice the five seconds, so a timer started while the list covers the browser would have
    // hidden the bars.
    m_touches.advance(10);
    EXPECT_FLOAT_EQ(browser.upBar()->alpha(), 0.8f);
    EXPECT_TRUE(barsInFront(browser));

    dynamic_cast<PictureListViewController&>(m_stack->topViewController()).backAction();
    m_touches.advance(transitionEnd);
    ASSERT_TRUE(browser.hideBarTimer());
    // The timer may start at some moment of the transition back, so the tolerance is the length of
    // that transition.
    EXPECT_NEAR(browser.hideBarTimer()->fireDate() - m_touches.now(), PictureBrowserViewController::hideBarDelay, transitionEnd);
}

TEST_F(PictureBrowserViewControllerTests, AFadeInCutShortByAHideLeavesNoTimerBehind)
{
    ColorTestViewController& browser = openPlates(3);
    waitForTheBarsToHide(browser);
    browser.didTapWithCount(1, CGPointZero);
    m_touches.advance(0.2);
    // The second tap comes 0.2 seconds into the fade-in and turns it into a hide. The end of the
    // first fade must then not start a timer.
    browser.didTapWithCount(1, CGPointZero);
    m_touches.advance(0.5);
    EXPECT_EQ(browser.upBar()->alpha(), 0);
    EXPECT_FALSE(browser.hideBarTimer());

    // Shown again just before a timer from the cut-short fade-in would have fired, the bars stay
    // their full five seconds.
    m_touches.advance(4.4);
    // This is 5.1 seconds after the first tap. With a fade of d seconds, a timer from the first
    // fade-in would be due at 5 + d, and the check below comes at 5.2 + d, so such a timer would
    // already have hidden the bars.
    browser.didTapWithCount(1, CGPointZero);
    m_touches.advance(PictureBrowserViewController::barAnimationDuration + 0.1);
    EXPECT_FLOAT_EQ(browser.upBar()->alpha(), 0.8f);
    ASSERT_TRUE(browser.hideBarTimer());
    EXPECT_NEAR(browser.hideBarTimer()->fireDate() - m_touches.now(), PictureBrowserViewController::hideBarDelay, 0.15);
}

TEST_F(PictureBrowserViewControllerTests, ThePageCounterStaysWithinTheGalleryUnderAnyOverscroll)
{
    ColorTestViewController& browser = openPlates(10);
    const struct {
        // Offsets in pages, up to thirty pages beyond either end of a gallery whose pages run from
        // 0 to 9.
        CGFloat offset;
        int current;
    } offsets[] = { { -0.05f, 0 }, { -0.5f, 0 }, { -0.95f, 0 }, { -1.5f, 0 }, { -30, 0 }, { 9, 9 }, { 9.5f, 9 }, { 9.95f, 9 }, { 10.05f, 9 }, { 40, 9 } };
    for (auto step : offsets) {
        SCOPED_TRACE(step.offset);
        jumpTo(browser, step.offset);
        EXPECT_EQ(browser.currentImageNumber(), step.current);
        EXPECT_EQ(title(browser), "Color Test: " + std::to_string(step.current + 1) + "/10");
        std::vector<int> window;
        // The expected window is cut off at the ends: { 0, 1 } for page 0 and { 8, 9 } for page 9.
        for (int page = std::max(0, step.current - 1); page <= std::min(9, step.current + 1); ++page)
            window.push_back(page);
        EXPECT_EQ(livePages(browser), window);
    }
}

TEST_F(PictureBrowserViewControllerTests, ADoubleTapFollowedAtOnceByASwipeTurnsNoPage)
{
    ColorTestViewController& browser = openPlates(5);
    m_touches.tap({ 160, 240 });
    m_touches.advance(0.1);
    m_touches.tap({ 160, 240 });
    // The drag starts straight after the second tap and covers 250 points in 0.15 seconds. The
    // swipe wins: the browser moves to page 1, and none of the three live pages is turned or
    // turning.
    m_touches.drag({ 290, 240 }, { 40, 240 }, 0.15, 6);
    m_touches.advance(1);
    ASSERT_EQ(browser.currentImageNumber(), 1);
    for (int page : { 0, 1, 2 }) {
        EXPECT_TRUE(browser.imageBrowseViewArray()[static_cast<size_t>(page)]->showsFront()) << page;
        EXPECT_FALSE(browser.imageBrowseViewArray()[static_cast<size_t>(page)]->isFilping()) << page;
    }
}

TEST_F(PictureBrowserViewControllerTests, ThePendingTimerDoesNotHoldTheBrowserBeyondTheRunLoop)
{
    WeakPtr<PictureBrowserViewController> browser { &openPlates(3) };
    // Weak as well, so the test can see the timer go without keeping it alive itself.
    WeakPtr<NSTimer> timer { browser->hideBarTimer() };
    ASSERT_TRUE(timer);
    // Takes the stack out of the window and drops the fixture's own references first. What can
    // still hold the browser then is the pending timer, which the run loop keeps.
    m_stack->view()->removeFromSuperview();
    m_stack = nullptr;
    m_home = nullptr;
    // A run loop that starts again on another clock drops what was pending, the timer with it.
    NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>(0));
    EXPECT_FALSE(timer);
    EXPECT_FALSE(browser);
}

} // namespace

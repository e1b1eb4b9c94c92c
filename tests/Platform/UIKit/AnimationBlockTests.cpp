/*
 * Drives UIView animation blocks on a clock that the tests move by hand and checks two things:
 * what each layer presents on the way, and when and how the block reports its end. A view's own
 * properties take their new values at once, while presentedGeometry() gives what is on screen at
 * the current clock time. Stop reports arrive through the loop, so a test must advance the clock
 * or call loop().runOnce() before it looks at stops(). The last test reads window pixels instead,
 * because a flip is a matter of drawing.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/ManualClockTest.h"

#include <cstring>
#include <vector>

namespace {

// Tests stop one frame short of an end to show that nothing is reported early, then advance this
// much to reach it.
constexpr double frame = 1.0 / 60;

struct Stop {
    std::string animationID;
    bool finished;
    // Compared by address only, to show that the pointer given to beginAnimations comes back
    // unchanged.
    void* context;
    // Run loop time at the moment of the report, so a test can tell when a block ended as well as
    // that it ended.
    double time;
};

class Listener : public NSObject {
public:
    void didStop(const std::string& animationID, bool finished, void* context)
    {
        stops.push_back({ animationID, finished, context, NSRunLoop::mainRunLoop().now() });
    }
    std::vector<Stop> stops;
};

class AnimationBlockTest : public ManualClockTest {
protected:
    // Five seconds outlasts the longest block here (1 s), so animations a test left running finish
    // before the engine is checked. An animation still counted after that would leak into the next
    // test through the shared engine.
    void TearDown() override
    {
        clock().advance(5);
        EXPECT_EQ(CAAnimationEngine::shared().runningCount(), 0u);
        ManualClockTest::TearDown();
    }

    // Opens a block that reports to m_listener and leaves it open: the caller adds duration, curve
    // and changes, and must then call commitAnimations(). The delegate and selector apply to the
    // open block, so they are set after beginAnimations.
    void begin(const std::string& name = {}, void* context = nullptr)
    {
        UIView::beginAnimations(name, context);
        UIView::setAnimationDelegate(m_listener.ptr());
        UIView::setAnimationDidStopSelector(&Listener::didStop);
    }

    const std::vector<Stop>& stops() const { return m_listener->stops; }

    Ref<Listener> m_listener { makeRef<Listener>() };
};

TEST_F(AnimationBlockTest, AChangeTakesItsValueAtOnceAndIsDrawnMovingToItForTheDefaultDuration)
{
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 100, 100));
    int context = 7;
    begin("fade", &context);
    view->setAlpha(0.2f);
    UIView::commitAnimations();
    EXPECT_FLOAT_EQ(view->alpha(), 0.2f);
    EXPECT_FLOAT_EQ(view->layer().presentedGeometry().opacity, 1.0f);

    // Ease-in-ease-out over 0.2 s: a quarter of the way in time is 12.9 % of the way in value.
    clock().advance(0.05);
    // The fade runs from 1 to 0.2, a distance of 0.8, so the expected value is about 0.897; a
    // linear curve would give 0.8. At half time the curve is symmetric, hence 0.6 below.
    EXPECT_NEAR(view->layer().presentedGeometry().opacity, 1.0 - 0.8 * 0.1291, 2e-3);
    clock().advance(0.05);
    EXPECT_NEAR(view->layer().presentedGeometry().opacity, 0.6, 2e-3);
    clock().advance(0.1 - frame);
    EXPECT_TRUE(stops().empty());

    clock().advance(frame);
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0].animationID, "fade");
    EXPECT_TRUE(stops()[0].finished);
    EXPECT_EQ(stops()[0].context, &context);
    EXPECT_FLOAT_EQ(view->layer().presentedGeometry().opacity, 0.2f);
    // With its last animation over, the engine must stop asking for frames.
    EXPECT_FALSE(CAAnimationEngine::shared().isTicking());
}

TEST_F(AnimationBlockTest, EveryAnimatablePropertyIsPresentedMidWay)
{
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 100, 100));
    // Set before the block opens, so black is the colour the animation starts from.
    view->setBackgroundColor(UIColor::blackColor().ptr());
    begin();
    UIView::setAnimationDuration(1.0);
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    view->setFrame(CGRectMake(100, 200, 200, 50));
    view->setTransform(CGAffineTransformMakeScale(3, 3));
    view->setBackgroundColor(UIColor::whiteColor().ptr());
    UIView::commitAnimations();
    // The frame is set while the transform is still the identity, giving bounds of 200 x 50 and a
    // centre of (200, 225). Scaling by 3 about that centre then makes the frame 600 x 150 at
    // (-100, 150).
    EXPECT_EQ(view->frame(), CGRectApplyAffineTransform(CGRectMake(-100, -25, 200, 50), CGAffineTransformConcat(CGAffineTransformMakeScale(3, 3), CGAffineTransformMakeTranslation(200, 225))));

    clock().advance(0.5);
    CALayerGeometry shown = view->layer().presentedGeometry();
    // Halfway from the old centre (50, 50) to (200, 225). The size goes from 100 x 100 to 200 x
    // 50, the scale from 1 to 3, and red from 0 to 1.
    EXPECT_FLOAT_EQ(shown.position.x, 125);
    EXPECT_FLOAT_EQ(shown.position.y, 137.5f);
    EXPECT_FLOAT_EQ(shown.bounds.size.width, 150);
    EXPECT_FLOAT_EQ(shown.bounds.size.height, 75);
    EXPECT_FLOAT_EQ(shown.transform.a, 2);
    EXPECT_FLOAT_EQ(shown.transform.d, 2);
    ASSERT_TRUE(shown.backgroundColor);
    EXPECT_FLOAT_EQ(shown.backgroundColor->red, 0.5f);

    // Centre and bounds on their own, in a second block that replaces the position and size.
    begin();
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    view->setCenter(CGPointMake(0, 0));
    view->setBounds(CGRectMake(0, 0, 10, 10));
    UIView::commitAnimations();
    clock().advance(0.1);
    shown = view->layer().presentedGeometry();
    // The new block has the default 0.2 s, so it is halfway from what was shown at 0.5 s: x from
    // 125 to 0, width from 150 to 10. The transform was not touched again and stays with the first
    // block, now at 0.6 s: 1 + 2 * 0.6 = 2.2.
    EXPECT_FLOAT_EQ(shown.position.x, 62.5f);
    EXPECT_FLOAT_EQ(shown.bounds.size.width, 80);
    EXPECT_FLOAT_EQ(shown.transform.a, 2.2f);
}

TEST_F(AnimationBlockTest, AnAlphaAnimationCutShortByAnotherEndsItsBlockUnfinishedOnTheNextTurn)
{
    // The bars' hide (0.4 s) interrupted by a show after 0.1 s.
    Ref screen = makeRef<UIView>(CGRectMake(0, 0, 320, 460));
    Ref bar = makeRef<UIView>(CGRectMake(0, 0, 320, 44));
    screen->addSubview(bar);
    bar->setAlpha(0.8f);
    begin("hide");
    UIView::setAnimationDuration(0.4);
    // Both blocks name the same view for their transition. A None transition can hold a block open
    // for its whole duration, yet "hide" is expected to end at 0.1 s, so its transition must not
    // keep it waiting until 0.4 s.
    UIView::setAnimationTransition(UIViewAnimationTransition::None, screen.ptr(), true);
    bar->setAlpha(0);
    UIView::commitAnimations();
    clock().advance(0.1);
    EXPECT_EQ(bar->alpha(), 0);
    CGFloat midway = bar->layer().presentedGeometry().opacity;
    // A linear fade would have reached exactly 0.6 after a quarter of the time; easing in keeps it
    // nearer to 0.7.
    EXPECT_GT(midway, 0.6f);
    EXPECT_LT(midway, 0.8f);

    begin("show");
    UIView::setAnimationDuration(0.4);
    UIView::setAnimationTransition(UIViewAnimationTransition::None, screen.ptr(), true);
    bar->setAlpha(0.8f);
    UIView::commitAnimations();
    // The new animation starts from what was shown, not from the old target.
    EXPECT_FLOAT_EQ(bar->layer().presentedGeometry().opacity, midway);
    // The interruption itself must not call the delegate from inside setAlpha or commitAnimations;
    // the report waits for the loop.
    EXPECT_TRUE(stops().empty());
    loop().runOnce();
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0].animationID, "hide");
    EXPECT_FALSE(stops()[0].finished);

    clock().advance(0.4);
    ASSERT_EQ(stops().size(), 2u);
    EXPECT_EQ(stops()[1].animationID, "show");
    EXPECT_TRUE(stops()[1].finished);
    // "show" starts at 0.1 s and lasts 0.4 s.
    EXPECT_NEAR(stops()[1].time, 0.5, frame);
    // Runs well past the time "hide" would have ended by itself, to catch a second report for it.
    clock().advance(1);
    EXPECT_EQ(stops().size(), 2u);
}

TEST_F(AnimationBlockTest, ABlockEndsOnceWhenTheLastOfItsAnimationsIsOver)
{
    Ref a = makeRef<UIView>(CGRectMake(0, 0, 10, 10));
    Ref b = makeRef<UIView>(CGRectMake(0, 0, 10, 10));
    begin("both");
    UIView::setAnimationDuration(0.4);
    a->setAlpha(0.5f);
    b->setCenter(CGPointMake(50, 50));
    UIView::commitAnimations();

    // b's glide is replaced at 0.1 s by one of a later block (0.2 s); the first block ends,
    // unfinished, only once a's fade is over too, at 0.4 s.
    clock().advance(0.1);
    begin("glide");
    b->setCenter(CGPointMake(90, 90));
    UIView::commitAnimations();
    // Gives the loop a turn in which a wrongly ended first block would report.
    loop().runOnce();
    EXPECT_TRUE(stops().empty());
    clock().advance(0.2);
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0].animationID, "glide");
    clock().advance(0.1);
    ASSERT_EQ(stops().size(), 2u);
    EXPECT_EQ(stops()[1].animationID, "both");
    // One of its two animations was cut short, which is enough to make the whole block unfinished
    // even though a's fade ran to its end.
    EXPECT_FALSE(stops()[1].finished);
}

TEST_F(AnimationBlockTest, ANoneTransitionBlockRunsForItsDurationAndAnEmptyBlockEndsOnTheNextTurn)
{
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 100, 100));
    begin("none");
    UIView::setAnimationDuration(1.0);
    UIView::setAnimationTransition(UIViewAnimationTransition::None, view.ptr(), true);
    UIView::commitAnimations();
    begin("empty");
    UIView::commitAnimations();
    EXPECT_TRUE(stops().empty());

    // The empty block was committed second but reports first: it has nothing to wait for, and
    // counts as finished.
    loop().runOnce();
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_EQ(stops()[0].animationID, "empty");
    EXPECT_TRUE(stops()[0].finished);
    clock().advance(1.0 - frame);
    EXPECT_EQ(stops().size(), 1u);
    clock().advance(frame);
    ASSERT_EQ(stops().size(), 2u);
    EXPECT_EQ(stops()[1].animationID, "none");
    EXPECT_TRUE(stops()[1].finished);
}

TEST_F(AnimationBlockTest, AChangeOutsideABlockShowsAtOnceAndCutsTheRunningAnimationShort)
{
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 43, 43));
    begin("glide");
    view->setCenter(CGPointMake(100, 100));
    UIView::commitAnimations();
    clock().advance(0.1);
    view->setCenter(CGPointMake(10, 10));
    // Read before the loop turns: the new centre is presented without any frame having passed.
    EXPECT_EQ(view->layer().presentedGeometry().position, CGPointMake(10, 10));
    loop().runOnce();
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_FALSE(stops()[0].finished);
}

TEST_F(AnimationBlockTest, TheDelegateLivesUntilItsBlockHasEnded)
{
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 43, 43));
    // A listener of its own instead of m_listener, since the fixture's reference would keep that
    // one alive whatever the block did.
    RefPtr<Listener> listener = makeRef<Listener>();
    Listener* raw = listener.get();
    UIView::beginAnimations();
    UIView::setAnimationDelegate(listener.get());
    UIView::setAnimationDidStopSelector(&Listener::didStop);
    view->setAlpha(0.5f);
    UIView::commitAnimations();
    // Keeps the object alive so its count can still be read after the block lets go. Once the
    // test's other reference is dropped, a fall in the count can only come from the animation
    // side.
    Ref watch { *raw };
    listener = nullptr;
    unsigned held = watch->retainCount();
    clock().advance(0.2);
    EXPECT_EQ(watch->stops.size(), 1u);
    EXPECT_LT(watch->retainCount(), held);
}

// Reads a window's pixel at a point (scale 1).
CGColor colorAt(UIWindow& window, int x, int y)
{
    CGContext& surface = window.surface();
    uint32_t word;
    // Copies the four bytes of one pixel, so x and y must lie inside the surface. The word holds
    // alpha in its top byte, then red, green and blue.
    std::memcpy(&word, surface.data() + static_cast<size_t>(y) * surface.bytesPerRow() + static_cast<size_t>(x) * 4, 4);
    return { ((word >> 16) & 0xff) / 255.0f, ((word >> 8) & 0xff) / 255.0f, (word & 0xff) / 255.0f, (word >> 24) / 255.0f };
}

TEST_F(AnimationBlockTest, AFlipKeepsTheOldPictureAndTurnsToTheNewOne)
{
    Ref window = makeRef<UIWindow>();
    window->makeKeyAndVisible();
    Ref container = makeRef<UIView>(CGRectMake(0, 20, 320, 460));
    window->addSubview(container);
    Ref front = makeRef<UIView>(container->bounds());
    front->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1).ptr());
    Ref back = makeRef<UIView>(container->bounds());
    back->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1).ptr());
    container->addSubview(front);
    window->displayIfNeeded();

    begin("flip");
    UIView::setAnimationDuration(1.0);
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    UIView::setAnimationTransition(UIViewAnimationTransition::FlipFromRight, container.ptr(), true);
    // The swap happens between setting the transition and committing, so the flip has an old and a
    // new side. The view tree changes at once; only the picture lags behind.
    front->removeFromSuperview();
    container->addSubview(back);
    UIView::commitAnimations();
    EXPECT_EQ(back->superview(), container.ptr());

    // A quarter of the way the old side has turned 45 degrees: narrower, with black beside it.
    clock().advance(0.25);
    window->displayIfNeeded();
    // At 45 degrees the side is about cos 45 = 0.71 of its width, roughly 226 of 320 points, so
    // points 5 from either edge are uncovered. Row 250 is the container's middle: 20 + 460 / 2.
    EXPECT_EQ(colorAt(*window, 5, 250), (CGColor { 0, 0, 0, 1 }));
    EXPECT_EQ(colorAt(*window, 315, 250), (CGColor { 0, 0, 0, 1 }));
    CGColor middle = colorAt(*window, 160, 250);
    EXPECT_GT(middle.red, 0.5f);
    // No blue at all: the sides are not blended, and the new one stays hidden until the turn is
    // half done.
    EXPECT_EQ(middle.blue, 0);
    // Three quarters of the way the new side turns in.
    clock().advance(0.5);
    window->displayIfNeeded();
    EXPECT_GT(colorAt(*window, 160, 250).blue, 0.5f);
    EXPECT_EQ(colorAt(*window, 5, 250), (CGColor { 0, 0, 0, 1 }));

    clock().advance(0.25);
    window->displayIfNeeded();
    ASSERT_EQ(stops().size(), 1u);
    EXPECT_TRUE(stops()[0].finished);
    // The edge that was black during the turn is covered again, so the new side has its full
    // width.
    EXPECT_EQ(colorAt(*window, 5, 250), (CGColor { 0, 0, 1, 1 }));
    EXPECT_EQ(colorAt(*window, 160, 250), (CGColor { 0, 0, 1, 1 }));
}

}

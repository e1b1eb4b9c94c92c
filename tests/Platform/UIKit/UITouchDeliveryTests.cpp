/*
 * Tests which view receives a touch, how long it keeps it, and what tap count the touch carries. A
 * simulator sends finger events through a window, and recording views note what reaches them. For
 * the responder chain, the view, controller and window classes write their names to one shared log
 * before passing the touch on, so the log shows the path in order. The remaining tests use the
 * fixture's window and read each recorder's own entries.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/Platform/UIKit/TouchRecorder.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

namespace {

class ResponderLog {
public:
    // One log for the whole process, shared by the recording classes. It outlives each test, so
    // the fixture has to empty it.
    static std::vector<std::string>& entries()
    {
        static std::vector<std::string> log;
        return log;
    }
};

// A screen that writes down the touches reaching it, then passes them on.
class RecordingController : public UIViewController {
public:
    // Logging comes before the call to the base, which hands the touch to the next responder. The
    // other way round, the names would come out in reverse.
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override
    {
        ResponderLog::entries().push_back("controller");
        UIViewController::touchesBegan(touches, event);
    }
};

class RecordingWindow : public UIWindow {
public:
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override
    {
        ResponderLog::entries().push_back("window");
        UIWindow::touchesBegan(touches, event);
    }
};

class NamedRecorder : public TouchRecorder {
public:
    NamedRecorder(std::string name, const CGRect& frame)
        : TouchRecorder(frame, true)
        , m_name(std::move(name))
    {
    }
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override
    {
        ResponderLog::entries().push_back(m_name);
        TouchRecorder::touchesBegan(touches, event);
    }

private:
    std::string m_name;
};

// Takes over any touch of its content that moves more than 10 points, as a scroll view does.
class TakingOverView : public TouchRecorder {
public:
    using TouchRecorder::TouchRecorder;
    int questions { 0 };
    // Compares window coordinates, so moving the content does not change the distance. Each axis
    // is checked alone and the limit is exclusive: from x = 50, a move to 60 stays with the
    // content and 61 is taken over.
    bool takesOverTouch(UITouch& touch, UIEvent*) override
    {
        ++questions;
        CGPoint start = touch.startLocationInWindow();
        CGPoint now = touch.locationInWindow();
        return std::abs(now.x - start.x) > 10 || std::abs(now.y - start.y) > 10;
    }
};

class UITouchDeliveryTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        // Entries left by an earlier test would otherwise appear in front of this test's path.
        ResponderLog::entries().clear();
        KeyWindowTest::SetUp();
    }

};

}

TEST_F(UITouchDeliveryTest, UnhandledTouchesTravelUpTheResponderChain)
{
    // Uses a window of its own, because the window's step in the chain must be logged too.
    Ref recordingWindow = makeRef<RecordingWindow>();
    recordingWindow->makeKeyAndVisible();
    TouchSimulator simulator(recordingWindow);
    Ref controller = makeRef<RecordingController>();
    Ref outer = makeRef<NamedRecorder>("outer", CGRectMake(0, 0, 320, 480));
    Ref root = makeRef<NamedRecorder>("root", CGRectMake(0, 20, 320, 460));
    Ref leaf = makeRef<NamedRecorder>("leaf", CGRectMake(10, 10, 50, 50));
    // Makes the controller part of the chain: it comes after its root view and before that view's
    // superview.
    controller->setView(root.ptr());
    root->addSubview(leaf);
    outer->addSubview(root);
    recordingWindow->addSubview(outer);

    // The root starts at y = 20, so the window point (20, 40) is (20, 20) in the root and (10, 10)
    // in the leaf, which is therefore the view hit.
    simulator.tap(CGPointMake(20, 40));
    EXPECT_EQ(ResponderLog::entries(), (std::vector<std::string> { "leaf", "root", "controller", "outer", "window" }));
    EXPECT_EQ(controller->nextResponder(), outer.ptr());
    EXPECT_EQ(recordingWindow->nextResponder(), &UIApplication::sharedApplication());
    EXPECT_EQ(UIApplication::sharedApplication().nextResponder(), nullptr);
}

TEST_F(UITouchDeliveryTest, ATouchStaysWithItsViewWhileNewTouchesFindNothingThere)
{
    Ref below = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 480));
    Ref block = makeRef<TouchRecorder>(CGRectMake(100, 100, 50, 50));
    m_window->addSubview(below);
    m_window->addSubview(block);

    // The point lies in both views; the block was added last, so it is in front and gets the
    // touch.
    m_touches.down(CGPointMake(120, 120));
    // The handler switches interaction off (as a board does at pick-up); the touch keeps going.
    block->setUserInteractionEnabled(false);
    m_touches.move(CGPointMake(300, 400));
    // The second finger lands on the same spot, but the block no longer takes new touches, so this
    // one goes to the view below.
    m_touches.down(CGPointMake(120, 120), 2);
    m_touches.up(CGPointMake(120, 120), 2);
    m_touches.up(CGPointMake(300, 400));

    EXPECT_EQ(block->messages(), (std::vector<std::string> { "began", "moved", "ended" }));
    // The location is given in the block's own coordinates, far outside its 50 by 50 bounds: 300 -
    // 100 = 200 and 400 - 100 = 300.
    EXPECT_EQ(block->entries[2].location, CGPointMake(200, 300));
    EXPECT_EQ(below->messages(), (std::vector<std::string> { "began", "ended" }));
    EXPECT_EQ(m_window->activeTouchCount(), 0u);
}

TEST_F(UITouchDeliveryTest, ATouchKeepsItsViewAliveUntilItEnds)
{
    // Watches the view without keeping it alive, so it turns null as soon as the last owner lets
    // go.
    WeakPtr<TouchRecorder> weak;
    {
        Ref view = makeRef<TouchRecorder>(CGRectMake(0, 0, 100, 100));
        weak = view.ptr();
        m_window->addSubview(view);
    }
    m_touches.down(CGPointMake(10, 10));
    // The test's own reference ended with the block above and the superview gives up its own here,
    // so only the running touch still holds the view.
    weak->removeFromSuperview();
    ASSERT_TRUE(weak);
    m_touches.up(CGPointMake(10, 10));
    EXPECT_FALSE(weak);
}

TEST_F(UITouchDeliveryTest, TapCountsWithinTheTimeAndDistanceLimits)
{
    Ref view = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 480));
    m_window->addSubview(view);

    struct Case {
        const char* name;
        double pause; // from the previous tap's end to this tap's beginning
        CGPoint point;
        unsigned expected;
    };
    // Each tap lasts 0.1 s; the previous tap ended at (100, 100) unless the case moved it.
    const Case cases[] = {
        { "first tap", 5, { 100, 100 }, 1 },
        { "quick second tap", 0.2, { 100, 100 }, 2 },
        { "third tap at the time limit", 0.35, { 100, 100 }, 3 },
        { "too late", 0.36, { 100, 100 }, 1 },
        { "quick, 30 points away", 0.1, { 130, 100 }, 2 },
        { "quick, 31 points away", 0.1, { 161, 100 }, 1 },
        { "quick, diagonal within 30", 0.1, { 181, 120 }, 2 },
    };
    // The cases run in sequence and each is measured from the tap before it. From (130, 100) to
    // (161, 100) is 31 points, so counting restarts; from there to (181, 120) is 20 each way,
    // about 28.3 points, so the count rises to 2. In time, a pause of 0.35 s still counts and 0.36
    // s does not.
    for (const auto& test : cases) {
        m_touches.advance(test.pause);
        m_touches.tap(test.point);
        ASSERT_FALSE(view->entries.empty());
        EXPECT_EQ(view->entries.back().tapCount, test.expected) << test.name;
    }
}

TEST_F(UITouchDeliveryTest, ADragOrACancelStartsTheNextTapAfresh)
{
    Ref view = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 480));
    m_window->addSubview(view);

    m_touches.tap(CGPointMake(100, 100));
    m_touches.drag(CGPointMake(100, 100), CGPointMake(100, 200), 0.1, 2);
    EXPECT_EQ(view->entries.back().tapCount, 2u) << "the drag began as a second tap";
    // Taps where the drag ended and without a pause, so neither distance nor time explains the
    // count of 1; the drag does.
    m_touches.tap(CGPointMake(100, 200));
    EXPECT_EQ(view->entries.back().tapCount, 1u);

    // The cancelled touch never moves, so here it is the cancel alone that must break the series.
    m_touches.down(CGPointMake(100, 200));
    m_touches.cancel(CGPointMake(100, 200));
    m_touches.tap(CGPointMake(100, 200));
    EXPECT_EQ(view->entries.back().tapCount, 1u);
}

TEST_F(UITouchDeliveryTest, AnAncestorCanTakeATouchOverFromItsContent)
{
    Ref scroller = makeRef<TakingOverView>(CGRectMake(0, 0, 320, 480));
    Ref content = makeRef<TouchRecorder>(CGRectMake(0, 0, 320, 480));
    m_window->addSubview(scroller);
    // The content fills the scroller, so a touch always hits the content first and the scroller
    // gets it only by taking it over.
    scroller->addSubview(content);

    // A tap that stays within the limit belongs to the content from beginning to end.
    m_touches.tap(CGPointMake(50, 50));
    EXPECT_EQ(content->messages(), (std::vector<std::string> { "began", "ended" }));
    EXPECT_TRUE(scroller->entries.empty());
    EXPECT_EQ(scroller->questions, 2);

    // A drag goes to the content until it moves too far; then the content hears a cancel.
    content->entries.clear();
    m_touches.down(CGPointMake(50, 50));
    m_touches.move(CGPointMake(55, 50));
    // The move to 55 was 5 points and stayed with the content. This one is 20 points from the
    // start, so the content hears a cancel and the scroller receives this same move.
    m_touches.move(CGPointMake(70, 50));
    m_touches.move(CGPointMake(90, 50));
    m_touches.up(CGPointMake(90, 50));
    EXPECT_EQ(content->messages(), (std::vector<std::string> { "began", "moved", "cancelled" }));
    // The scroller hears the moves to 70 and 90 and the end, but no "began", so a view that takes
    // touches over must cope without one.
    EXPECT_EQ(scroller->messages(), (std::vector<std::string> { "moved", "moved", "ended" }));
}

TEST_F(UITouchDeliveryTest, TouchesAreTrackedPerFinger)
{
    Ref left = makeRef<TouchRecorder>(CGRectMake(0, 0, 160, 480));
    Ref right = makeRef<TouchRecorder>(CGRectMake(160, 0, 160, 480));
    m_window->addSubview(left);
    m_window->addSubview(right);

    m_touches.down(CGPointMake(10, 10), 1);
    m_touches.down(CGPointMake(200, 10), 2);
    EXPECT_EQ(m_window->activeTouchCount(), 2u);
    m_touches.move(CGPointMake(20, 10), 1);
    // Lifting the second finger first must leave the first finger's touch running.
    m_touches.up(CGPointMake(200, 10), 2);
    m_touches.up(CGPointMake(20, 10), 1);
    EXPECT_EQ(left->messages(), (std::vector<std::string> { "began", "moved", "ended" }));
    EXPECT_EQ(right->messages(), (std::vector<std::string> { "began", "ended" }));

    // Moving or lifting a finger that is not down changes nothing.
    m_touches.move(CGPointMake(20, 10), 3);
    // The point lies inside the left view, so a stray message would show up as a fourth entry
    // there.
    m_touches.up(CGPointMake(20, 10), 3);
    EXPECT_EQ(left->entries.size(), 3u);
}

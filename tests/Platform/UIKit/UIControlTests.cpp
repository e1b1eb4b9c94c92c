/*
 * Sends simulated touches through a window to a button and compares the control events that come
 * out, in order. An EventLog registers one action for each touch event and appends its name when
 * it fires, so a whole gesture reads as a list of words. The fixture places the button at a known
 * frame and starts listening before each test. The last test uses a button without a window and
 * looks at how its state picks the title, colour and image.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

namespace {

// Writes down every control event the control sends, by name.
class EventLog : public NSObject {
public:
    std::vector<std::string> events;
    std::vector<UIButton*> senders;

    void listen(UIControl& control)
    {
        static constexpr std::pair<const char*, UIControlEvents> names[] = {
            { "down", UIControlEventTouchDown },
            { "downRepeat", UIControlEventTouchDownRepeat },
            { "dragInside", UIControlEventTouchDragInside },
            { "dragOutside", UIControlEventTouchDragOutside },
            { "dragEnter", UIControlEventTouchDragEnter },
            { "dragExit", UIControlEventTouchDragExit },
            { "upInside", UIControlEventTouchUpInside },
            { "upOutside", UIControlEventTouchUpOutside },
            { "cancel", UIControlEventTouchCancel },
        };
        for (const auto& [name, event] : names) {
            // The action runs long after this loop has ended, so it holds its own copy of the
            // name.
            std::string eventName = name;
            control.addAction(this, [this, eventName](UIControl&) { events.push_back(eventName); }, event);
        }
    }
    // The sender is kept as a plain pointer, used only to compare identity.
    void pressed(UIButton* sender) { senders.push_back(sender); }
};

class UIControlTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        // The button covers x from 100 up to 160 and y from 100 up to 120; the touch points in the
        // tests are chosen against these edges.
        button->setFrame(CGRectMake(100, 100, 60, 20));
        m_window->addSubview(button);
        log->listen(button);
    }

    Ref<UIButton> button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    Ref<EventLog> log = makeRef<EventLog>();
};

}

TEST_F(UIControlTest, TouchUpInsideAgainstTouchUpOutside)
{
    struct Case {
        const char* name;
        std::vector<CGPoint> path; // down at the first point, moves, up at the last
        std::vector<std::string> expected;
    };
    // Crossing the edge sends two events, the drag first and then the exit or enter. In the last
    // row x = 160 is exactly the right edge (100 + 60) and already counts as outside, so a drag
    // has no slack around the frame.
    const Case cases[] = {
        { "tap", { { 130, 110 } }, { "down", "upInside" } },
        { "wander inside", { { 130, 110 }, { 150, 115 } }, { "down", "dragInside", "upInside" } },
        { "leave and lift outside", { { 130, 110 }, { 130, 140 } }, { "down", "dragOutside", "dragExit", "upOutside" } },
        { "leave and come back", { { 130, 110 }, { 130, 140 }, { 131, 111 } },
            { "down", "dragOutside", "dragExit", "dragInside", "dragEnter", "upInside" } },
        { "lift just past the edge", { { 130, 110 }, { 160, 110 } }, { "down", "dragOutside", "dragExit", "upOutside" } },
    };
    for (const auto& test : cases) {
        log->events.clear();
        // A second between gestures keeps a touch from counting as a repeat of the one before,
        // which would add "downRepeat".
        m_touches.advance(1);
        m_touches.down(test.path.front());
        // A path of one point makes no move, so the finger goes down and up at the same place.
        for (size_t i = 1; i < test.path.size(); ++i)
            m_touches.move(test.path[i]);
        m_touches.up(test.path.back());
        EXPECT_EQ(log->events, test.expected) << test.name;
        EXPECT_FALSE(button->isHighlighted()) << test.name;
        EXPECT_FALSE(button->isTracking()) << test.name;
    }
}

TEST_F(UIControlTest, HighlightFollowsTheFingerAndACancelEndsTracking)
{
    m_touches.down(CGPointMake(130, 110));
    EXPECT_TRUE(button->isHighlighted());
    m_touches.move(CGPointMake(130, 200));
    EXPECT_FALSE(button->isHighlighted());
    // Leaving the button drops the highlight but not the tracking, which is why coming back can
    // light it up again.
    EXPECT_TRUE(button->isTracking());
    m_touches.move(CGPointMake(130, 110));
    EXPECT_TRUE(button->isHighlighted());
    m_touches.cancel(CGPointMake(130, 110));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log->events.back(), "cancel");
    // A cancel over the button must not count as a press, although the finger was inside.
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), std::string("upInside")), 0);
}

TEST_F(UIControlTest, AQuickSecondTapAlsoSendsDownRepeat)
{
    m_touches.tap(CGPointMake(130, 110));
    m_touches.advance(0.1);
    m_touches.tap(CGPointMake(130, 110));
    // The second touch sends the plain "down" as well, before "downRepeat", so a listener for
    // "down" hears both taps.
    EXPECT_EQ(log->events, (std::vector<std::string> { "down", "upInside", "down", "downRepeat", "upInside" }));
}

TEST_F(UIControlTest, TargetsGetTheSenderAndCanBeRemoved)
{
    button->addTarget(log.ptr(), &EventLog::pressed, UIControlEventTouchUpInside);
    m_touches.tap(CGPointMake(130, 110));
    EXPECT_EQ(log->senders, (std::vector<UIButton*> { button.ptr() }));

    // The log is the target both of this method and of the actions added by listen(), so removing
    // it for all touch events silences both, as the empty event list shows.
    button->removeTarget(log.ptr(), UIControlEventAllTouchEvents);
    log->events.clear();
    m_touches.advance(1);
    m_touches.tap(CGPointMake(130, 110));
    EXPECT_TRUE(log->events.empty());
    // The one entry is left from the first tap, since only the events were cleared.
    EXPECT_EQ(log->senders.size(), 1u);
}

TEST_F(UIControlTest, ADisabledControlTakesNoTouches)
{
    button->setEnabled(false);
    EXPECT_EQ(button->state(), UIControlStateDisabled);
    m_touches.tap(CGPointMake(130, 110));
    EXPECT_TRUE(log->events.empty());
}

TEST(UIButton, StatesWithoutTheirOwnValueShowTheNormalOne)
{
    Ref button = UIButton::buttonWithType(UIButtonType::Custom);
    EXPECT_EQ(button->buttonType(), UIButtonType::Custom);
    button->setTitle("OK", UIControlStateNormal);
    button->setTitle("Pressed", UIControlStateHighlighted);
    button->setTitleColor(UIColor::redColor().ptr(), UIControlStateNormal);

    EXPECT_EQ(button->currentTitle(), "OK");
    // No title was set for the selected or disabled state, so the normal one stands in.
    EXPECT_EQ(button->titleForState(UIControlStateSelected), "OK");
    EXPECT_EQ(button->titleForState(UIControlStateDisabled), "OK");
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "Pressed");
    EXPECT_TRUE(button->currentTitleColor()->isEqual(UIColor::redColor()));
    EXPECT_EQ(button->currentImage(), nullptr);

    button->setSelected(true);
    // States combine as bits, and a value is looked up for the exact combination: "Pressed"
    // belongs to highlighted alone, so highlighted with selected falls back to the normal "OK".
    EXPECT_EQ(button->state(), UIControlStateHighlighted | UIControlStateSelected);
    EXPECT_EQ(button->currentTitle(), "OK");
}

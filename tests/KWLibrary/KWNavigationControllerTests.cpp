/*
 * Checks the stack of screens: which screens it holds, which view its container shows, which
 * screens hear that they appear or disappear, and when touches are off. The screens write to one
 * shared log, and the tests move time forward by hand, stopping just before and just after the end
 * of a transition. The stack and the subviews change at once in every switch, while an animated
 * one holds back the "did" messages, the touches and the release of the old screen until its end.
 * Later tests start one switch during another or from within a screen's message.
 */
#include "RecordingScreen.h"

#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Transition = UIViewAnimationTransition;

// The window and the clock behind m_touches come from WindowFixture. Time stands still until a
// test calls advance, so the moments checked here do not depend on the machine's speed.
class KWNavigationControllerTest : public ::testing::Test, protected WindowFixture {
protected:
    // The container becomes the window's first subview, and the test of a stack that goes away
    // finds it there by index 0.
    void SetUp() override { m_window->addSubview(container()); }
    // Five seconds outlast every switch in these tests, so a transition still running ends before
    // the screens and the stack are destroyed.
    void TearDown() override { m_touches.advance(5); }

    // Each screen gets the same log, which makes the order of messages between different screens
    // visible.
    Ref<RecordingScreen> screen(const char* name) { return makeRef<RecordingScreen>(name, m_log); }
    UIView& container() { return *m_stack->view(); }
    // Hands out the messages and leaves the log empty, so each check sees only what came after the
    // previous call. Tests also call it just to drop the messages of their preparation.
    AppearanceLog takeLog() { return std::exchange(*m_log, {}); }

    // Gives plain pointers, which can be compared with a list in one go. They keep no screen
    // alive, and the stack itself holds the screens.
    std::vector<KWViewController*> stackScreens() const
    {
        std::vector<KWViewController*> screens;
        for (auto& screen : m_stack->viewControllers())
            screens.push_back(screen.ptr());
        return screens;
    }
    std::vector<UIView*> containerSubviews()
    {
        std::vector<UIView*> views;
        for (auto& view : container().subviews())
            views.push_back(view.ptr());
        return views;
    }

    // The order of these members matters: screen() needs the log, and the stack is built on the
    // root.
    std::shared_ptr<AppearanceLog> m_log { std::make_shared<AppearanceLog>() };
    Ref<RecordingScreen> m_root { screen("root") };
    Ref<KWNavigationController> m_stack { makeRef<KWNavigationController>(m_root) };
};

TEST_F(KWNavigationControllerTest, StartsWithTheRootAsTheContainersOnlySubview)
{
    EXPECT_EQ(m_root->kwNavigationController(), m_stack.ptr());
    EXPECT_EQ(stackScreens(), std::vector<KWViewController*> { m_root.ptr() });
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { m_root->view() });
    // The container leaves the top 20 points free and fills the remaining 460 of a screen 320
    // wide.
    EXPECT_EQ(container().frame(), CGRectMake(0, 20, 320, 460));
    // 18 is 2 + 16, UIKit's flexible width and flexible height together.
    EXPECT_EQ(container().autoresizingMask(), 18u);
    // Building the stack and adding its container to the window sends the root no messages.
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(KWNavigationControllerTest, PopsAndReplacesOnARootOnlyStackDoNothing)
{
    Ref other = screen("other");
    // Each entry tries to take away or replace the only screen, which a stack must keep. The name
    // tells which entry failed.
    const std::pair<const char*, std::function<void()>> operations[] = {
        { "popViewControllerTransition", [&] { m_stack->popViewControllerTransition(Transition::FlipFromRight); } },
        { "popViewControllerAnimated yes", [&] { m_stack->popViewControllerAnimated(true); } },
        { "popViewControllerAnimated no", [&] { m_stack->popViewControllerAnimated(false); } },
        { "popViewControllerCATransitionType", [&] { m_stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft); } },
        { "popToRootViewControllerTransition", [&] { m_stack->popToRootViewControllerTransition(Transition::CurlDown); } },
        { "popToRootViewControllerAnimated yes", [&] { m_stack->popToRootViewControllerAnimated(true); } },
        { "popToRootViewControllerAnimated no", [&] { m_stack->popToRootViewControllerAnimated(false); } },
        { "replaceTop transition", [&] { m_stack->replaceTopViewControllerWithViewController(other, Transition::FlipFromLeft); } },
        { "replaceTop animated yes", [&] { m_stack->replaceTopViewControllerWithViewController(other, true); } },
        { "replaceTop animated no", [&] { m_stack->replaceTopViewControllerWithViewController(other, false); } },
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        operation();
        EXPECT_FALSE(container().layer().animationForKey(KWNavigationController::switchAnimationKey));
        EXPECT_TRUE(container().isUserInteractionEnabled());
        // Two seconds are longer than any switch, so a message sent late by mistake would still be
        // caught.
        m_touches.advance(2);
        EXPECT_TRUE(takeLog().empty());
        EXPECT_EQ(stackScreens(), std::vector<KWViewController*> { m_root.ptr() });
        EXPECT_EQ(containerSubviews(), std::vector<UIView*> { m_root->view() });
        EXPECT_EQ(m_root->kwNavigationController(), m_stack.ptr());
        // The refused screen must not be left pointing to a stack it never joined.
        EXPECT_EQ(other->kwNavigationController(), nullptr);
    }
}

TEST_F(KWNavigationControllerTest, AnImmediatePushTellsEverythingAtOnceAndKeepsTouches)
{
    Ref a = screen("A");
    m_stack->pushViewController(a, false);
    // The suffix "at once" marks a message sent without animation. The old screen hears each stage
    // before the new one, and both "did" messages arrive within the push.
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.willDisappear at once", "A.willAppear at once", "root.didDisappear at once", "A.didAppear at once" }));
    EXPECT_TRUE(container().isUserInteractionEnabled());
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { a->view() });
    EXPECT_EQ(&m_stack->topViewController(), a.ptr());
    EXPECT_EQ(a->kwNavigationController(), m_stack.ptr());
}

TEST_F(KWNavigationControllerTest, AViewTransitionOfKindNoneStillEndsInTheEndHandler)
{
    Ref a = screen("A");
    // Nothing is animated for this kind, yet the switch takes the same path and the same second as
    // the visible ones. The end handler still has to send the "did" messages and turn touches on.
    m_stack->pushViewController(a, Transition::None);
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.willDisappear", "A.willAppear" }));
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { a->view() });
    EXPECT_EQ(&m_stack->topViewController(), a.ptr());
    EXPECT_FALSE(container().isUserInteractionEnabled());

    m_touches.advance(0.9);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_FALSE(container().isUserInteractionEnabled());

    // 0.9 and then 1.1 seconds in all enclose the duration of one second.
    m_touches.advance(0.2);
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.didDisappear", "A.didAppear" }));
    EXPECT_TRUE(container().isUserInteractionEnabled());
}

TEST_F(KWNavigationControllerTest, ALayerTransitionRunsHalfASecondOnTheContainersLayer)
{
    Ref a = screen("A");
    m_stack->pushViewController(a, kCATransitionMoveIn, kCATransitionFromRight);
    // The transition is stored on the container's layer under a fixed key, which lets the tests
    // find it and see whether it is gone.
    auto* transition = dynamic_cast<CATransition*>(container().layer().animationForKey(KWNavigationController::switchAnimationKey));
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->type(), kCATransitionMoveIn);
    EXPECT_EQ(transition->subtype(), kCATransitionFromRight);
    EXPECT_DOUBLE_EQ(transition->duration(), 0.5);
    ASSERT_TRUE(transition->timingFunction());
    // A quarter is a telling point: halfway, this symmetric curve has the same value as a straight
    // line, so a wrong timing function could go unnoticed there.
    EXPECT_DOUBLE_EQ(transition->progressAt(0.25), CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut)->valueAtTime(0.25));
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.willDisappear", "A.willAppear" }));
    EXPECT_FALSE(container().isUserInteractionEnabled());

    // The checks at 0.45 and 0.55 seconds enclose the end at 0.5.
    m_touches.advance(0.45);
    EXPECT_TRUE(takeLog().empty());
    m_touches.advance(0.1);
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.didDisappear", "A.didAppear" }));
    EXPECT_TRUE(container().isUserInteractionEnabled());
}

TEST_F(KWNavigationControllerTest, AFadeTakesNoSubtypeAndAnEmptySubtypeSetsNone)
{
    // The first case passes a direction that the fade must drop, and the second passes none. Both
    // transitions must end up without a subtype.
    const struct {
        const char* type;
        const char* subtype;
    } cases[] = {
        { kCATransitionFade, kCATransitionFromTop },
        { kCATransitionReveal, "" },
    };
    for (const auto& [type, subtype] : cases) {
        SCOPED_TRACE(type);
        Ref a = screen("A");
        m_stack->pushViewController(a, type, subtype);
        auto* transition = dynamic_cast<CATransition*>(container().layer().animationForKey(KWNavigationController::switchAnimationKey));
        ASSERT_TRUE(transition);
        EXPECT_EQ(transition->type(), type);
        EXPECT_EQ(transition->subtype(), "");
        // Lets the switch finish before the next pass. The screen stays on the stack, so the
        // second one is pushed on top of it.
        m_touches.advance(1);
    }
}

TEST_F(KWNavigationControllerTest, TwoLayerTransitionPushesInARow)
{
    Ref a = screen("A");
    Ref b = screen("B");
    m_stack->pushViewController(a, kCATransitionMoveIn, kCATransitionFromRight);
    // No time has passed, so this push comes while the first transition is only starting. The
    // container must already show B alone.
    m_stack->pushViewController(b, kCATransitionMoveIn, kCATransitionFromRight);
    EXPECT_EQ(stackScreens(), (std::vector<KWViewController*> { m_root.ptr(), a.ptr(), b.ptr() }));
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { b->view() });
    EXPECT_FALSE(container().isUserInteractionEnabled());

    // The first transition's end, cut short by the second, leaves touches off while B moves in.
    m_touches.advance(0.45);
    EXPECT_FALSE(container().isUserInteractionEnabled());

    m_touches.advance(0.55);
    // The first switch never gets its "did" messages: neither root.didDisappear nor A.didAppear is
    // in the log. A goes from willAppear straight to willDisappear, and only the second switch is
    // told to its end.
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.willDisappear", "A.willAppear", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear" }));
    EXPECT_TRUE(container().isUserInteractionEnabled());
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { b->view() });
    EXPECT_FALSE(container().layer().animationForKey(KWNavigationController::switchAnimationKey));
}

TEST_F(KWNavigationControllerTest, APoppedScreenIsFreedWhenItsTransitionHasEnded)
{
    // The weak pointer shows when the screen is freed. The block below ends the test's own
    // reference, so that only the stack keeps the screen alive.
    WeakPtr<RecordingScreen> popped;
    {
        Ref a = screen("A");
        popped = a.ptr();
        m_stack->pushViewController(a, false);
    }
    takeLog();
    m_stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
    EXPECT_EQ(&m_stack->topViewController(), m_root.ptr());
    // The screen has left the stack and lost its back reference, but the running transition must
    // keep it alive, as it still has to get its didDisappear.
    ASSERT_TRUE(popped);
    EXPECT_EQ(popped->kwNavigationController(), nullptr);
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { m_root->view() });

    m_touches.advance(0.4);
    EXPECT_TRUE(popped);
    // 0.6 seconds in all is past the end at 0.5, so the last reference is gone.
    m_touches.advance(0.2);
    EXPECT_FALSE(popped);
    EXPECT_EQ(takeLog(), (AppearanceLog { "A.willDisappear", "root.willAppear", "A.didDisappear", "root.didAppear" }));
}

TEST_F(KWNavigationControllerTest, PopToRootFromDepthFourLetsTheMiddleScreensGoWithoutAWord)
{
    WeakPtr<RecordingScreen> b, c, d;
    for (const char* name : { "B", "C", "D" }) {
        // This reference ends with each pass of the loop, which leaves the stack as the only owner
        // of B, C and D.
        Ref pushed = screen(name);
        (name[0] == 'B' ? b : name[0] == 'C' ? c : d) = pushed.ptr();
        m_stack->pushViewController(pushed, false);
    }
    takeLog();

    m_stack->popToRootViewControllerTransition(Transition::CurlDown);
    // B and C were hidden under D, so they are freed within the call and get no messages. D was
    // visible and lives until the curl has ended.
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kwNavigationController(), nullptr);
    EXPECT_EQ(stackScreens(), std::vector<KWViewController*> { m_root.ptr() });
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { m_root->view() });

    // A view transition takes one second, so 1.1 is just past its end.
    m_touches.advance(1.1);
    EXPECT_FALSE(d);
    EXPECT_EQ(takeLog(), (AppearanceLog { "D.willDisappear", "root.willAppear", "D.didDisappear", "root.didAppear" }));
    EXPECT_TRUE(container().isUserInteractionEnabled());
}

TEST_F(KWNavigationControllerTest, PopToRootFromTwoScreensIsAPopWithThatKind)
{
    Ref a = screen("A");
    m_stack->pushViewController(a, false);
    takeLog();
    // With two screens there is none in the middle, so this must behave like a plain pop: the same
    // four messages and the same second of animation.
    m_stack->popToRootViewControllerTransition(Transition::FlipFromRight);
    EXPECT_EQ(stackScreens(), std::vector<KWViewController*> { m_root.ptr() });
    m_touches.advance(1.1);
    EXPECT_EQ(takeLog(), (AppearanceLog { "A.willDisappear", "root.willAppear", "A.didDisappear", "root.didAppear" }));
}

TEST_F(KWNavigationControllerTest, ReplacingTheTopHandsTheBackReferenceOver)
{
    Ref a = screen("A");
    Ref b = screen("B");
    m_stack->pushViewController(a, false);
    takeLog();
    // The depth stays at two, because B takes A's place instead of going on top of it. The test
    // still holds A, so its cleared back reference can be checked.
    m_stack->replaceTopViewControllerWithViewController(b, false);
    EXPECT_EQ(stackScreens(), (std::vector<KWViewController*> { m_root.ptr(), b.ptr() }));
    EXPECT_EQ(a->kwNavigationController(), nullptr);
    EXPECT_EQ(b->kwNavigationController(), m_stack.ptr());
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { b->view() });
    EXPECT_EQ(takeLog(), (AppearanceLog { "A.willDisappear at once", "B.willAppear at once", "A.didDisappear at once", "B.didAppear at once" }));
}

TEST_F(KWNavigationControllerTest, AScreenThatMovesOnWhenItHasAppearedGetsItsOwnSwitchToTheEnd)
{
    Ref a = screen("A");
    Ref b = screen("B");
    // The callback runs while the first switch is being finished, so a second switch starts inside
    // the end of the first.
    a->setOnDidAppear([&] { m_stack->pushViewController(b, kCATransitionMoveIn, kCATransitionFromTop); });
    m_stack->pushViewController(a, kCATransitionMoveIn, kCATransitionFromRight);
    m_touches.advance(0.6);
    EXPECT_EQ(takeLog(), (AppearanceLog { "root.willDisappear", "A.willAppear", "root.didDisappear", "A.didAppear", "A.willDisappear", "B.willAppear" }));
    // B's switch has only just begun. Touches must be off, so the end of the first switch may not
    // turn them on after the callback has turned them off.
    EXPECT_FALSE(container().isUserInteractionEnabled());

    // B's half second began when A's ended, at about 0.5, so 1.2 seconds in all is past it.
    m_touches.advance(0.6);
    EXPECT_EQ(takeLog(), (AppearanceLog { "A.didDisappear", "B.didAppear" }));
    EXPECT_TRUE(container().isUserInteractionEnabled());
}

TEST_F(KWNavigationControllerTest, AScreenThatSwitchesAtOnceWhenItHasAppearedAtOnceLeavesTheStackRight)
{
    // A pushes B as soon as it has appeared: B ends on top, and only B is shown.
    Ref a = screen("A");
    Ref b = screen("B");
    // The inner push runs inside the outer one, which must not put its own, older state back when
    // it goes on.
    a->setOnDidAppear([&] { m_stack->pushViewController(b, false); });
    m_stack->pushViewController(a, false);
    EXPECT_EQ(stackScreens(), (std::vector<KWViewController*> { m_root.ptr(), a.ptr(), b.ptr() }));
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { b->view() });
    EXPECT_EQ(b->kwNavigationController(), m_stack.ptr());

    // B goes back to the root as soon as it has appeared again after C: the root is shown and C
    // is freed.
    WeakPtr<RecordingScreen> c;
    {
        Ref pushed = screen("C");
        c = pushed.ptr();
        m_stack->pushViewController(pushed, false);
    }
    // Set only now, as B has already appeared once. The next time is when C is popped, so the pop
    // to the root runs inside that pop.
    b->setOnDidAppear([&] { m_stack->popToRootViewControllerAnimated(false); });
    m_stack->popViewControllerAnimated(false);
    EXPECT_FALSE(c);
    EXPECT_EQ(stackScreens(), std::vector<KWViewController*> { m_root.ptr() });
    EXPECT_EQ(containerSubviews(), std::vector<UIView*> { m_root->view() });
    // The test still holds B, so it can be seen that the nested pop cleared its back reference.
    EXPECT_EQ(b->kwNavigationController(), nullptr);
}

TEST_F(KWNavigationControllerTest, AStackThatGoesAwayLeavesNoBackReferenceBehind)
{
    Ref a = screen("A");
    m_stack->pushViewController(a, false);
    // The container leaves the window first, so that the window does not keep the old stack's
    // view.
    m_window->subviews()[0]->removeFromSuperview();
    // The assignment drops the old stack. Both screens outlive it because the test holds them, so
    // their references to it must be null rather than dangling.
    m_stack = makeRef<KWNavigationController>(screen("other"));
    EXPECT_EQ(a->kwNavigationController(), nullptr);
    EXPECT_EQ(m_root->kwNavigationController(), nullptr);
}

TEST_F(KWNavigationControllerTest, ViewControllersIsACopy)
{
    // Taken before the push, this list must keep its one entry while the stack grows to two.
    auto before = m_stack->viewControllers();
    m_stack->pushViewController(screen("A"), false);
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(m_stack->viewControllers().size(), 2u);
}

TEST_F(KWNavigationControllerTest, AppearanceMessagesGoToTheTopScreenOnly)
{
    m_stack->pushViewController(screen("A"), false);
    takeLog();
    // The root lies below A and hears nothing. The flag is passed on unchanged: true gives the
    // plain message and false the one marked "at once".
    m_stack->viewWillAppear(true);
    m_stack->viewDidAppear(false);
    m_stack->viewWillDisappear(true);
    m_stack->viewDidDisappear(false);
    EXPECT_EQ(takeLog(), (AppearanceLog { "A.willAppear", "A.didAppear at once", "A.willDisappear", "A.didDisappear at once" }));
}

TEST_F(KWNavigationControllerTest, ScreensAreUprightOnly)
{
    // Only the portrait orientation is accepted, and the other three are each refused.
    EXPECT_TRUE(m_root->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::Portrait));
    for (auto orientation : { UIInterfaceOrientation::PortraitUpsideDown, UIInterfaceOrientation::LandscapeLeft, UIInterfaceOrientation::LandscapeRight })
        EXPECT_FALSE(m_root->shouldAutorotateToInterfaceOrientation(orientation));
}

}

/*
 * Builds small view trees from literal rectangles and checks geometry, subview order,
 * autoresizing, hit testing and layout scheduling against numbers worked by hand. A view's frame
 * is read as something derived from its centre, its bounds size and its transform, and conversions
 * and hit tests go through the same values, including a scrolled bounds origin. Most tests change
 * one property at a time on the same tree, so later expectations build on the state left by
 * earlier statements. The layout test needs a window, because displayIfNeeded on the window is
 * what runs pending layout.
 */
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

Ref<UIView> makeView(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
{
    return makeRef<UIView>(CGRectMake(x, y, w, h));
}

// Flattens the subview list to raw pointers, back to front, so that a whole order compares with
// one vector literal. The pointers own nothing; the caller's Refs and the superview keep the views
// alive.
std::vector<UIView*> subviewsOf(const UIView& view)
{
    std::vector<UIView*> result;
    for (const auto& subview : view.subviews())
        result.push_back(subview.ptr());
    return result;
}

}

TEST(UIView, FrameBoundsAndCenterDescribeOneRectangle)
{
    Ref view = makeView(10, 20, 100, 50);
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 100, 50));
    // The centre is in the superview's coordinates: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(view->center(), CGPointMake(60, 45));

    view->setCenter(CGPointMake(100, 100));
    // The size is kept and the origin follows the centre: 100 - 100 / 2 = 50 and 100 - 50 / 2 =
    // 75.
    EXPECT_EQ(view->frame(), CGRectMake(50, 75, 100, 50));

    // A scroll offset moves the content, not the view.
    view->setBounds(CGRectMake(30, 40, 100, 50));
    EXPECT_EQ(view->frame(), CGRectMake(50, 75, 100, 50));

    // Scaling happens about the centre.
    view->setTransform(CGAffineTransformMakeScale(2, 2));
    // The 100 by 50 bounds become 200 by 100 around (100, 100), so the origin moves to 100 - 100 =
    // 0 and 100 - 50 = 50. The bounds origin of (30, 40) still plays no part.
    EXPECT_EQ(view->frame(), CGRectMake(0, 50, 200, 100));
    EXPECT_EQ(view->center(), CGPointMake(100, 100));
}

TEST(UIView, ConvertsPointsThroughOffsetsAndTransforms)
{
    Ref root = makeView(0, 0, 320, 480);
    Ref scroller = makeView(10, 20, 200, 200);
    scroller->setBounds(CGRectMake(0, 100, 200, 200));
    Ref content = makeView(5, 150, 50, 50);
    root->addSubview(scroller);
    scroller->addSubview(content);

    // Content at y 150 in a view scrolled by 100 shows 50 below the scroller's top.
    EXPECT_EQ(content->convertPointToView(CGPointZero, nullptr), CGPointMake(15, 70));
    // Going up, a view's frame origin is added and its superview's bounds origin taken off: x is 5
    // - 0 + 10 = 15 and y is 150 - 100 + 20 = 70. A null target gave the coordinates of the
    // topmost view, so the same point taken from root must lead back to zero.
    EXPECT_EQ(content->convertPointFromView(CGPointMake(15, 70), root.ptr()), CGPointZero);
    EXPECT_EQ(root->convertPointToView(CGPointMake(15, 70), content.ptr()), CGPointZero);

    content->setTransform(CGAffineTransformMakeScale(2, 2));
    // The centre stays put; a corner moves away from it by twice its distance.
    EXPECT_EQ(content->convertPointToView(CGPointMake(25, 25), scroller.ptr()), CGPointMake(30, 175));
    // The centre lies at (5 + 25, 150 + 25) = (30, 175) in the scroller. The corner was 25 away on
    // both axes and is now 50 away, hence (-20, 125).
    EXPECT_EQ(content->convertPointToView(CGPointZero, scroller.ptr()), CGPointMake(-20, 125));
    EXPECT_EQ(content->convertRectToView(content->bounds(), scroller.ptr()), CGRectMake(-20, 125, 100, 100));
}

TEST(UIView, SubviewOrderOperations)
{
    Ref parent = makeView(0, 0, 100, 100);
    Ref a = makeView(0, 0, 1, 1);
    Ref b = makeView(0, 0, 1, 1);
    Ref c = makeView(0, 0, 1, 1);
    Ref d = makeView(0, 0, 1, 1);

    parent->addSubview(a);
    parent->addSubview(b);
    // Index 0 is the rear of the stack, so c goes behind both views already there.
    parent->insertSubview(c, 0);
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { c.ptr(), a.ptr(), b.ptr() }));

    // "Above" means directly in front of the named sibling, not at the very front: d lands between
    // c and a.
    parent->insertSubviewAboveSubview(d, c);
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { c.ptr(), d.ptr(), a.ptr(), b.ptr() }));

    // b is already a subview here, so this must move it and leave no second entry behind.
    parent->insertSubviewBelowSubview(b, c);
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { b.ptr(), c.ptr(), d.ptr(), a.ptr() }));

    parent->bringSubviewToFront(c);
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { b.ptr(), d.ptr(), a.ptr(), c.ptr() }));

    // Adding a view that is already a subview brings it to the front.
    parent->addSubview(b);
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { d.ptr(), a.ptr(), c.ptr(), b.ptr() }));

    d->removeFromSuperview();
    EXPECT_EQ(d->superview(), nullptr);
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { a.ptr(), c.ptr(), b.ptr() }));

    // Moving to another parent takes the view out of the first.
    Ref other = makeView(0, 0, 1, 1);
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other.ptr());
    EXPECT_EQ(subviewsOf(parent), (std::vector<UIView*> { c.ptr(), b.ptr() }));

    // The layers follow the views' order.
    ASSERT_EQ(parent->layer().sublayers().size(), 2u);
    EXPECT_EQ(parent->layer().sublayers()[0].ptr(), &c->layer());
    EXPECT_EQ(parent->layer().sublayers()[1].ptr(), &b->layer());
}

TEST(UIView, ASuperviewKeepsItsSubviewsAlive)
{
    Ref parent = makeView(0, 0, 10, 10);
    WeakPtr<UIView> weakChild;
    {
        // This Ref ends with the block, which leaves the parent's reference as the one that keeps
        // the child alive.
        Ref child = makeView(0, 0, 1, 1);
        weakChild = child.ptr();
        parent->addSubview(child);
    }
    ASSERT_TRUE(weakChild);
    // Removal gives up that last reference, so the view is destroyed and the weak pointer clears.
    weakChild->removeFromSuperview();
    EXPECT_FALSE(weakChild);
}

TEST(UIView, FlexibleSubviewsFollowTheirSuperviewsSize)
{
    Ref parent = makeView(0, 0, 320, 460);
    Ref both = makeView(0, 0, 320, 460);
    both->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    Ref widthOnly = makeView(10, 10, 300, 44);
    widthOnly->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    Ref fixed = makeView(10, 10, 20, 20);
    parent->addSubview(both);
    parent->addSubview(widthOnly);
    parent->addSubview(fixed);

    // The width grows by 160 and the height shrinks by 160. A flexible dimension takes the whole
    // change when nothing else on its axis is flexible: 300 + 160 = 460 for widthOnly, whose
    // margins of 10 stay.
    parent->setFrame(CGRectMake(0, 0, 480, 300));
    EXPECT_EQ(both->frame(), CGRectMake(0, 0, 480, 300));
    EXPECT_EQ(widthOnly->frame(), CGRectMake(10, 10, 460, 44));
    EXPECT_EQ(fixed->frame(), CGRectMake(10, 10, 20, 20));

    parent->setAutoresizesSubviews(false);
    parent->setFrame(CGRectMake(0, 0, 320, 460));
    // The parent is back at its first size, but with autoresizing off the subview keeps the frame
    // from the previous step.
    EXPECT_EQ(both->frame(), CGRectMake(0, 0, 480, 300));
}

TEST(UIView, FlexibleMarginsShareTheChangeInProportionToTheirSizes)
{
    // A 400-point high superview grows by 300; each subview starts at y 100, 100 points high, so
    // its margins are 100 above and 200 below.
    struct Case {
        // The flexible parts of an axis split the change by their present sizes. Top and bottom
        // margins of 100 and 200 take 100 and 200 of the 300, so y becomes 200. Top margin and
        // height, 100 each, take 150 each, giving y 250 and height 250. Left and right flexibility
        // does nothing here, since the width stays at 320.
        UIViewAutoresizing mask;
        CGRect expected;
    } cases[] = {
        { UIViewAutoresizingNone, CGRectMake(10, 100, 40, 100) },
        { UIViewAutoresizingFlexibleTopMargin, CGRectMake(10, 400, 40, 100) },
        { UIViewAutoresizingFlexibleBottomMargin, CGRectMake(10, 100, 40, 100) },
        { UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin, CGRectMake(10, 200, 40, 100) },
        { UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleHeight, CGRectMake(10, 250, 40, 250) },
        { UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleBottomMargin, CGRectMake(10, 100, 40, 200) },
        { UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin, CGRectMake(10, 100, 40, 100) },
    };
    for (const Case& c : cases) {
        // A fresh pair for every mask, since resizing alters the very margins that the proportions
        // come from.
        Ref parent = makeView(0, 0, 320, 400);
        Ref child = makeView(10, 100, 40, 100);
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame(CGRectMake(0, 0, 320, 700));
        EXPECT_EQ(child->frame(), c.expected) << c.mask;
    }

    // Sideways too: a view pinned to the right edge keeps its distance from it.
    Ref wide = makeView(0, 0, 320, 400);
    Ref pinnedRight = makeView(250, 0, 60, 44);
    pinnedRight->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    wide->addSubview(pinnedRight);
    wide->setFrame(CGRectMake(0, 0, 480, 400));
    // The left margin takes all 160 points: 250 + 160 = 410. The right margin is 10 before (320 -
    // 310) and after (480 - 470).
    EXPECT_EQ(pinnedRight->frame(), CGRectMake(410, 0, 60, 44));

    // Margins of nothing share the change evenly: a view as tall as its superview stays centred.
    Ref parent = makeView(0, 0, 320, 480);
    Ref board = makeView(0, 0, 320, 480);
    board->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    parent->addSubview(board);
    parent->setFrame(CGRectMake(0, 0, 320, 692));
    // The spare 692 - 480 = 212 points have no margin sizes to be divided by, so each side gets
    // 106.
    EXPECT_EQ(board->frame(), CGRectMake(0, 106, 320, 480));
    // And back again, to where it was.
    parent->setFrame(CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(board->frame(), CGRectMake(0, 0, 320, 480));
}

TEST(UIView, HitTestFindsTheFrontMostViewThatTakesTouches)
{
    Ref root = makeView(0, 0, 320, 480);
    Ref back = makeView(0, 0, 200, 200);
    Ref front = makeView(50, 50, 100, 100);
    Ref inner = makeView(10, 10, 20, 20);
    root->addSubview(back);
    root->addSubview(front);
    front->addSubview(inner);

    EXPECT_EQ(root->hitTest(CGPointMake(10, 10), nullptr), back.ptr());
    EXPECT_EQ(root->hitTest(CGPointMake(100, 100), nullptr), front.ptr());
    // The point is (15, 15) inside front, and inner covers 10 to 30 there. The deepest view under
    // the point wins over its superview.
    EXPECT_EQ(root->hitTest(CGPointMake(65, 65), nullptr), inner.ptr());
    EXPECT_EQ(root->hitTest(CGPointMake(300, 300), nullptr), root.ptr());
    // Outside the root's own bounds there is no hit at all, not even the root.
    EXPECT_EQ(root->hitTest(CGPointMake(-1, 0), nullptr), nullptr);

    // A view that does not take touches is passed over together with its subviews.
    struct Case {
        const char* name;
        // Each change comes with its undo, so that every case starts from a front view that does
        // take touches.
        void (*change)(UIView&);
        void (*undo)(UIView&);
    };
    const Case cases[] = {
        { "hidden", [](UIView& view) { view.setHidden(true); }, [](UIView& view) { view.setHidden(false); } },
        { "no interaction", [](UIView& view) { view.setUserInteractionEnabled(false); }, [](UIView& view) { view.setUserInteractionEnabled(true); } },
        { "alpha below 0.01", [](UIView& view) { view.setAlpha(0.009f); }, [](UIView& view) { view.setAlpha(1); } },
    };
    for (const auto& test : cases) {
        test.change(front);
        EXPECT_EQ(root->hitTest(CGPointMake(65, 65), nullptr), back.ptr()) << test.name;
        test.undo(front);
    }
    // The limit itself counts as visible enough; the case above used 0.009, just under it.
    front->setAlpha(0.01f);
    EXPECT_EQ(root->hitTest(CGPointMake(65, 65), nullptr), inner.ptr()) << "alpha of 0.01 still takes touches";
}

TEST(UIView, HitTestStaysInsideEachAncestorAndFollowsTransforms)
{
    Ref root = makeView(0, 0, 320, 480);
    Ref box = makeView(100, 100, 40, 40);
    Ref overhang = makeView(30, 30, 40, 40);
    root->addSubview(box);
    box->addSubview(overhang);

    // Drawn outside its superview (no clipping), but not touchable there.
    EXPECT_EQ(root->hitTest(CGPointMake(150, 150), nullptr), root.ptr());
    // In root coordinates the overhang covers 130 to 170 and the box 100 to 140. At 135 the point
    // is inside both; at 150 it has left the box, so the search does not get as far as the
    // overhang.
    EXPECT_EQ(root->hitTest(CGPointMake(135, 135), nullptr), overhang.ptr());

    // Enlarged 1.4 times about its centre (120, 120), the box reaches 92 to 148.
    box->setTransform(CGAffineTransformMakeScale(1.4f, 1.4f));
    EXPECT_EQ(root->hitTest(CGPointMake(93, 93), nullptr), box.ptr());
    EXPECT_EQ(root->hitTest(CGPointMake(91, 91), nullptr), root.ptr());

    // Scrolled content is hit where it is shown.
    box->setTransform(CGAffineTransformIdentity);
    box->setBounds(CGRectMake(25, 25, 40, 40));
    // The point is 6 into the box, which with the bounds origin of 25 means 31 in its content,
    // just inside the overhang that starts at 30.
    EXPECT_EQ(root->hitTest(CGPointMake(106, 106), nullptr), overhang.ptr());
}

TEST(UIView, WindowIsTheRootOfItsTree)
{
    Ref window = makeRef<UIWindow>();
    Ref parent = makeView(0, 0, 10, 10);
    Ref child = makeView(0, 0, 1, 1);
    parent->addSubview(child);
    // The top of this tree is a plain view, so there is no window to report until parent is put
    // into one.
    EXPECT_EQ(child->window(), nullptr);
    window->addSubview(parent);
    EXPECT_EQ(child->window(), window.ptr());
    EXPECT_TRUE(child->isDescendantOfView(window.ptr()));
    parent->removeFromSuperview();
    EXPECT_EQ(child->window(), nullptr);
}

TEST(UIView, LayoutRunsOnceBeforeTheNextDrawing)
{
    struct Counting : UIView {
        int layouts { 0 };
        // Counts the calls and arranges nothing, so the tests see when layout is run and not what
        // it does.
        void layoutSubviews() override { ++layouts; }
    };
    Ref window = makeRef<UIWindow>();
    Ref view = makeRef<Counting>();
    window->addSubview(view);
    window->displayIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    window->displayIfNeeded();
    EXPECT_EQ(view->layouts, 1);

    // Two requests before one display must merge into a single layout pass.
    view->setNeedsLayout();
    view->setNeedsLayout();
    // A layout request by itself has to make the window report work, or the pass would wait for
    // some unrelated drawing.
    EXPECT_TRUE(window->needsDisplay());
    window->displayIfNeeded();
    EXPECT_EQ(view->layouts, 2);

    view->setFrame(CGRectMake(0, 0, 50, 50));
    window->displayIfNeeded();
    EXPECT_EQ(view->layouts, 3);
}

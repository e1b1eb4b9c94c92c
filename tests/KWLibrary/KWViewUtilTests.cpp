/*
 * Checks helpers that change frames, subviews, button titles and navigation items, and one that
 * renders a view into a fading mirror image. The simple helpers are judged by the state they leave
 * in the view they were given, and two retain counts show that created objects have a single
 * owner. The image test reads pixels back from a view with a known colour pattern, and the last
 * test lists sizes for which no image may be returned.
 */
#include "KWLibrary/KWViewUtil.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(KWViewUtil, FrameSettersChangeOnlyTheirPart)
{
    // One view goes through two setters in a row, so the second must keep the height of 80 set by
    // the first.
    Ref view = makeRef<UIView>(CGRectMake(10, 20, 100, 50));
    KWViewUtil::setFrameSizeHeight(view, 80);
    EXPECT_EQ(view->frame(), CGRectMake(10, 20, 100, 80));
    KWViewUtil::setFrameOriginY(view, 5);
    EXPECT_EQ(view->frame(), CGRectMake(10, 5, 100, 80));

    // Each row changes the same starting frame, 10, 20, 100, 50, and its expected frame differs
    // only in the parts that the setter names.
    const struct {
        const char* name;
        void (*change)(UIView&);
        CGRect expected;
    } cases[] = {
        { "origin point", [](UIView& v) { KWViewUtil::setFrameOrigin(v, CGPointMake(1, 2)); }, CGRectMake(1, 2, 100, 50) },
        { "origin x y", [](UIView& v) { KWViewUtil::setFrameOrigin(v, 3, 4); }, CGRectMake(3, 4, 100, 50) },
        { "origin x", [](UIView& v) { KWViewUtil::setFrameOriginX(v, 7); }, CGRectMake(7, 20, 100, 50) },
        { "size", [](UIView& v) { KWViewUtil::setFrameSize(v, CGSizeMake(30, 40)); }, CGRectMake(10, 20, 30, 40) },
        { "size w h", [](UIView& v) { KWViewUtil::setFrameSize(v, 31, 41); }, CGRectMake(10, 20, 31, 41) },
        { "width", [](UIView& v) { KWViewUtil::setFrameSizeWidth(v, 60); }, CGRectMake(10, 20, 60, 50) },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new view for each row keeps one setter's result out of the next row's check.
        Ref subject = makeRef<UIView>(CGRectMake(10, 20, 100, 50));
        test.change(subject);
        EXPECT_EQ(subject->frame(), test.expected);
        EXPECT_EQ(KWViewUtil::frameOrigin(subject), test.expected.origin);
        EXPECT_EQ(KWViewUtil::frameSize(subject), test.expected.size);
        EXPECT_EQ(KWViewUtil::frameOriginX(subject), test.expected.origin.x);
        EXPECT_EQ(KWViewUtil::frameSizeHeight(subject), test.expected.size.height);
    }
}

TEST(KWViewUtil, RemoveAllSubviewEmptiesTheView)
{
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 100, 100));
    // Emptying a view that has no children must do nothing.
    KWViewUtil::removeAllSubview(view);
    EXPECT_TRUE(view->subviews().empty());

    // Holds a reference to each child, so that its superview can still be asked after the parent
    // has let go of it.
    std::vector<Ref<UIView>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(makeRef<UIView>(CGRectMake(0, 0, 10, 10)));
        view->addSubview(children.back());
    }
    KWViewUtil::removeAllSubview(view);
    EXPECT_TRUE(view->subviews().empty());
    // The child's own link must be cleared too, not just the parent's list.
    for (auto& child : children)
        EXPECT_EQ(child->superview(), nullptr);
}

TEST(KWViewUtil, SetTitleForAllStateLeavesNoOlderTitle)
{
    Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    // Gives each state a different title first; a helper that set only some of the states would
    // leave one of these behind.
    for (UIControlState state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled, UIControlStateSelected })
        button->setTitle("old " + std::to_string(state), state);
    KWViewUtil::setTitleForAllState(button, "20/40");
    for (UIControlState state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled, UIControlStateSelected })
        EXPECT_EQ(button->titleForState(state), "20/40") << "state " << state;
}

TEST(KWViewUtil, BackButtonsAndTheWrapperGoToTheScreensNavigationItemAndStack)
{
    Ref screen = makeRef<UIViewController>();
    KWViewUtil::setupBackBarButtonItemWithTitle(screen, "Chart");
    UIBarButtonItem* back = screen->navigationItem().backBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "Chart");
    // The raw pointer adds no reference, so the count of 1 belongs to the navigation item alone; a
    // higher count would mean the helper kept or leaked one.
    EXPECT_EQ(back->retainCount(), 1u);

    Ref other = makeRef<UIBarButtonItem>();
    KWViewUtil::setBackBarButtonItem(screen, other.ptr());
    EXPECT_EQ(screen->navigationItem().backBarButtonItem(), other.ptr());

    Ref wrapper = KWViewUtil::createNavigationControllerWrapper(screen);
    EXPECT_EQ(wrapper->topViewController(), screen.ptr());
    // The single reference is the one held here, so the wrapper goes away with this variable.
    EXPECT_EQ(wrapper->retainCount(), 1u);
}

TEST(KWViewUtil, ReflectionIsTheLowestPartMirroredAndFadingOut)
{
    // Blue, with a one-point green line along the bottom edge.
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 20, 40));
    view->setBackgroundColor(UIColor::blueColor().ptr());
    Ref line = makeRef<UIView>(CGRectMake(0, 39, 20, 1));
    line->setBackgroundColor(UIColor::greenColor().ptr());
    view->addSubview(line);

    // A height of 10 takes rows 30 to 39 of the 40-point view and turns them over: picture row y
    // shows view row 39 - y, so row 0 is the green line and row 1 is blue.
    RefPtr reflection = KWViewUtil::reflectedImageRepresentationWithHeight(view, 10);
    ASSERT_TRUE(reflection);
    CGImage& picture = reflection->cgImage();
    // One pixel for each point. The sizes are asserted because the pixel reads below rely on them.
    ASSERT_EQ(picture.width(), 20u);
    ASSERT_EQ(picture.height(), 10u);

    // The view's lowest line comes first, fully there; the reflection fades towards its bottom.
    CGPixel top = picture.pixelAt(10, 0);
    // The colour limits are loose, since the fade may already take a little from the first rows.
    EXPECT_GT(top.green, 200);
    EXPECT_LT(top.blue, 50);
    EXPECT_GT(top.alpha, 220);
    CGPixel below = picture.pixelAt(10, 1);
    EXPECT_GT(below.blue, 200);
    EXPECT_LT(below.green, 50);
    uint8_t previousAlpha = 255;
    for (size_t y = 1; y < 10; ++y) {
        uint8_t alpha = picture.pixelAt(10, y).alpha;
        // Neighbouring rows may be equal after rounding to 8 bits, but no row may be more opaque
        // than the one above it.
        EXPECT_LE(alpha, previousAlpha) << "row " << y;
        previousAlpha = alpha;
    }
    EXPECT_LT(picture.pixelAt(10, 9).alpha, 40);
}

TEST(KWViewUtil, NoReflectionWithoutABitmap)
{
    // Widths no bitmap can have, some of which no integer can hold either.
    for (float width : { 0.0f, 0.4f, -5.0f, std::nanf(""), 1e30f, std::numeric_limits<float>::infinity(), 1e6f }) {
        Ref narrow = makeRef<UIView>(CGRectMake(0, 0, 20, 40));
        // The bounds as given; a frame would be standardized to a positive width.
        narrow->setBounds(CGRectMake(0, 0, width, 40));
        EXPECT_FALSE(KWViewUtil::reflectedImageRepresentationWithHeight(narrow, 10)) << width;
    }
    Ref view = makeRef<UIView>(CGRectMake(0, 0, 20, 40));
    // Here the width is good and only the requested height is zero.
    EXPECT_FALSE(KWViewUtil::reflectedImageRepresentationWithHeight(view, 0));
}

}

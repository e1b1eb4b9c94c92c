/*
 * Checks how bars appear to a script, both in the described view tree and in the search for a view
 * by its text. The fixture puts a navigation bar and a toolbar in the key window and lays them
 * out. One test then reads the tree's JSON, the other asks for the centers of views. Both compare
 * with positions in the window, which are the item's frame moved by the origin of its bar.
 */
#include "Platform/Backends/ScriptViewTree.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIToolbar.h"
#include "Platform/UIKit/UIViewFinder.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

namespace {

class BarTreeTest : public KeyWindowTest {
protected:
    // The base class goes first, because the bars are added to its window. The order of the two
    // addSubview calls matters too: the tree test finds the navigation bar at index 0 and the
    // toolbar at index 1.
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        m_window->addSubview(navigationBar);
        m_window->addSubview(toolbar);
        Ref item = makeRef<UINavigationItem>("Index");
        item->setLeftBarButtonItem(makeRef<UIBarButtonItem>("Home", UIBarButtonItemStyle::Bordered).ptr());
        navigationBar->pushNavigationItem(item, false);
        // This button has no title, so the label is the text by which the tree and the search can
        // show it.
        play->setAccessibilityLabel("Play");
        toolbar->setItems({ makeRef<UIBarButtonItem>("List", UIBarButtonItemStyle::Bordered), makeRef<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace), play });
        // The tests read the frames of the item views, so layout has to be done before they start.
        m_window->layoutIfNeeded();
    }

    // The bars span 20 to 64 and 436 to 480 in window points, which is where the offsets 20 and
    // 436 in the tests come from.
    Ref<UINavigationBar> navigationBar = makeRef<UINavigationBar>(CGRectMake(0, 20, 320, 44));
    Ref<UIToolbar> toolbar = makeRef<UIToolbar>(CGRectMake(0, 436, 320, 44));
    Ref<UIBarButtonItem> play = makeRef<UIBarButtonItem>(nullptr, UIBarButtonItemStyle::Plain);
};

TEST_F(BarTreeTest, TheTreeListsTheItemsOfBarsWithTheirFrames)
{
    ScriptJSON::Value tree = ScriptViewTree::describe(m_window);
    const ScriptJSON::Value& bar = tree["subviews"][0];
    ASSERT_EQ(bar["class"], "UINavigationBar");
    EXPECT_EQ(bar["title"], "Index") << "the top item's title";
    ASSERT_EQ(bar["items"].size(), 1u) << "the top item's buttons: a left one and no right one";
    EXPECT_EQ(bar["items"][0]["title"], "Home");
    // The item's view has its frame in the bar's coordinates; adding the bar's y of 20 gives the
    // window frame.
    EXPECT_EQ(bar["items"][0]["windowFrame"], ScriptJSON::rect(CGRectOffset(navigationBar->topItem()->leftBarButtonItem()->view()->frame(), 0, 20)));

    const ScriptJSON::Value& items = tree["subviews"][1]["items"];
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]["kind"], "button");
    EXPECT_EQ(items[0]["title"], "List");
    EXPECT_EQ(items[1]["kind"], "flexibleSpace");
    // A flexible space keeps its place in the list but has a null frame, so the indexes of the
    // items still follow setItems.
    EXPECT_TRUE(items[1]["windowFrame"].is_null());
    EXPECT_EQ(items[2]["label"], "Play");
    EXPECT_EQ(items[2]["windowFrame"], ScriptJSON::rect(CGRectOffset(play->view()->frame(), 0, 436)));
}

// Reduces the search result to its center, or to nothing when no view shows the text. An empty
// optional never equals a point, so the result can be compared directly.
std::optional<CGPoint> centerOfViewShowing(const UIView& root, const std::string& text)
{
    auto found = UIViewFinder::viewShowing(root, text);
    return found ? std::optional(found->center) : std::nullopt;
}

TEST_F(BarTreeTest, AScriptFindsBarButtonsByTitleAndLabel)
{
    auto home = centerOfViewShowing(m_window, "Home");
    ASSERT_TRUE(home);
    CGRect homeFrame = navigationBar->topItem()->leftBarButtonItem()->view()->frame();
    EXPECT_EQ(*home, CGPointMake(CGRectGetMidX(homeFrame), 20 + CGRectGetMidY(homeFrame)));
    auto found = centerOfViewShowing(m_window, "Play");
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->y, 436 + 22, 1);
    // The middle of the whole bar: 320 / 2 = 160 across and 20 + 44 / 2 = 42 down.
    EXPECT_EQ(centerOfViewShowing(m_window, "Index"), CGPointMake(160, 42)) << "a bar shows its top item's title";
}

}

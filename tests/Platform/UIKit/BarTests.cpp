/*
 * Checks how toolbars and navigation bars place their items, pass taps on to actions and follow
 * changes, and how a layout file builds the same objects. Items are plain descriptions handed to a
 * bar, and the bar's layout puts their views in place, so the tests call layoutIfNeeded() after a
 * change and before reading frames. Taps go through m_touches to views inside m_window, while the
 * layout file test calls sendAction() directly and needs no window.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UILayoutLoader.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIToolbar.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

// Registered by its name, so outside any namespace.
class BarTestOwner : public NSObject {
public:
    // The loader fills these four by outlet name; they stay null until a layout file names them.
    RefPtr<UINavigationBar> m_upBar;
    RefPtr<UIToolbar> m_downBar;
    RefPtr<UIBarButtonItem> m_playBarButton;
    RefPtr<UITableView> m_table;
    // Keeps the order of the calls, so one comparison shows both which actions ran and when.
    std::vector<std::string> calls;
    void homeAction() { calls.push_back("home"); }
    void playImageAction() { calls.push_back("play"); }

    static void registerClass()
    {
        // Ties the strings used in layout files to members. Each must match the outlet or action
        // attribute exactly, so renaming one means changing the XML in the test below too. The
        // final call belongs to the description, not to this function.
        UIClassDescription<BarTestOwner>()
            .outlet("upBar", &BarTestOwner::m_upBar)
            .outlet("downBar", &BarTestOwner::m_downBar)
            .outlet("playBarButton", &BarTestOwner::m_playBarButton)
            .outlet("table", &BarTestOwner::m_table)
            .action("homeAction", &BarTestOwner::homeAction)
            .action("playImageAction", &BarTestOwner::playImageAction)
            .registerClass();
    }
};

namespace {

// Wraps a bare view of the given size. The view's own reference ends with this statement, so the
// item has to hold one for customView() to stay valid. The origin is of no account, as the bar
// sets it.
Ref<UIBarButtonItem> customItem(CGFloat width, CGFloat height)
{
    return makeRef<UIBarButtonItem>(makeRef<UIView>(CGRectMake(0, 0, width, height)).get());
}

class BarTest : public KeyWindowTest {
protected:

};

TEST_F(BarTest, AToolbarSharesTheLeftoverWidthAmongItsFlexibleSpaces)
{
    Ref toolbar = makeRef<UIToolbar>(CGRectMake(0, 436, 320, 44));
    auto a = customItem(50, 30);
    auto b = customItem(100, 20);
    auto c = customItem(40, 40);
    auto d = customItem(30, 30);
    auto fixed = makeRef<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace);
    fixed->setWidth(20);
    // Makes a new item on each call, because the toolbar needs two separate spaces.
    auto flexible = [] { return makeRef<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace); };
    // The widths taken are 50 + 100 + 40 + 20 + 30 = 240, with the fixed space counted like a
    // view.
    toolbar->setItems({ a, flexible(), b, flexible(), c, fixed, d });
    toolbar->layoutIfNeeded();
    // 320 - 2 * 6 padding - 240 taken = 68 left over: 34 for each flexible space.
    EXPECT_EQ(a->customView()->frame(), CGRectMake(6, 7, 50, 30));
    EXPECT_EQ(b->customView()->frame(), CGRectMake(6 + 50 + 34, 12, 100, 20)) << "a custom view keeps its own size";
    EXPECT_EQ(c->customView()->frame(), CGRectMake(90 + 100 + 34, 2, 40, 40));
    EXPECT_EQ(d->customView()->frame(), CGRectMake(224 + 40 + 20, 7, 30, 30)) << "the fixed space keeps its width";
    // The row must end exactly at the right padding: 284 + 30 = 314. Any leftover width lost or
    // counted twice would show up here.
    EXPECT_EQ(CGRectGetMaxX(d->customView()->frame()), 320 - UIToolbar::edgePadding);
    EXPECT_EQ(toolbar->subviews().size(), 4u) << "spaces have no views";

    // Without spaces the items stand side by side from the left, a gap apart.
    toolbar->setItems({ a, b });
    toolbar->layoutIfNeeded();
    EXPECT_EQ(b->customView()->frame().origin.x, 6 + 50 + UIToolbar::itemGap);
    EXPECT_EQ(toolbar->subviews().size(), 2u) << "the views of items that left are gone";
}

TEST_F(BarTest, ABarButtonSendsItsActionAndShowsItsNewPicture)
{
    Ref toolbar = makeRef<UIToolbar>(CGRectMake(0, 436, 320, 44));
    m_window->addSubview(toolbar);
    int played = 0;
    // Starts without title or picture; only its accessibility label names it. The picture comes
    // later in the test.
    auto play = makeRef<UIBarButtonItem>(nullptr, UIBarButtonItemStyle::Plain, [&](UIBarButtonItem&) { ++played; });
    play->setAccessibilityLabel("Play");
    auto home = makeRef<UIBarButtonItem>("Home", UIBarButtonItemStyle::Bordered);
    // The flexible space pushes home to the left edge and play to the right one.
    toolbar->setItems({ home, makeRef<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace), play });
    toolbar->layoutIfNeeded();
    // Stops the test here if layout made no view, since the lines below dereference it.
    ASSERT_TRUE(play->view());
    EXPECT_EQ(play->view()->accessibilityLabel(), "Play");
    EXPECT_EQ(home->view()->accessibilityLabel(), "Home") << "a button without a label is called by its title";
    EXPECT_EQ(home->view()->frame().size.height, 30);
    m_touches.tap(*play->view());
    EXPECT_EQ(played, 1);
    // Moves the clock on so that the two taps are well apart in time.
    m_touches.advance(1);
    m_touches.tap(*home->view());
    EXPECT_EQ(played, 1) << "a button without an action does nothing";

    // Measured before the picture is set, as the next layout changes it.
    CGFloat before = play->view()->frame().size.width;
    Ref wide = UIImage::imageWithCGImage(*CGBitmapContextCreateImage(*CGContext::createForDisplay(CGSizeMake(60, 20), 1)));
    // Set on the item while it is already in the bar. The toolbar is not given its items again, so
    // the item itself has to make the bar lay out anew.
    play->setImage(wide.ptr());
    toolbar->layoutIfNeeded();
    EXPECT_GT(play->view()->frame().size.width, before) << "the bar made room for the new picture";
    // The button grows to the left: its right edge stays at the padding while the flexible space
    // gives up the width.
    EXPECT_EQ(CGRectGetMaxX(play->view()->frame()), 320 - UIToolbar::edgePadding);
}

TEST_F(BarTest, ANavigationBarShowsItsTopItemWithItsButtonsAndABackButton)
{
    Ref bar = makeRef<UINavigationBar>(CGRectMake(0, 20, 320, 44));
    m_window->addSubview(bar);
    Ref list = makeRef<UINavigationItem>("Vision Illusion: 1/42");
    int homes = 0;
    Ref home = makeRef<UIBarButtonItem>("Home", UIBarButtonItemStyle::Bordered, [&](UIBarButtonItem&) { ++homes; });
    // Having a left button of its own, this item shows that one in the left place.
    list->setLeftBarButtonItem(home.ptr());
    list->setRightBarButtonItem(makeRef<UIBarButtonItem>("List", UIBarButtonItemStyle::Bordered).ptr());
    bar->pushNavigationItem(list, false);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->topItem(), list.ptr());
    EXPECT_EQ(home->view()->frame().origin.x, UINavigationBar::edgePadding);
    EXPECT_EQ(CGRectGetMaxX(list->rightBarButtonItem()->view()->frame()), 320 - UINavigationBar::edgePadding);
    CGRect title = bar->titleRect();
    // One point of tolerance leaves room for rounding the title's position.
    EXPECT_NEAR(CGRectGetMidX(title), 160, 1) << "centred";
    m_touches.tap(*home->view());
    EXPECT_EQ(homes, 1);

    // Changed while the item is on top, with no layout call before the check. The back button
    // below must carry this new title, not the one the item was pushed with.
    list->setTitle("Vision Illusion: 2/42");
    EXPECT_GT(bar->titleRect().size.width, 0);

    // A second item without a left button gets a back button named after the first.
    Ref detail = makeRef<UINavigationItem>("Detail");
    bar->pushNavigationItem(detail, false);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->backItem(), list.ptr());
    // Made by the bar itself: detail was given no buttons.
    ASSERT_TRUE(bar->backButtonItem());
    EXPECT_EQ(bar->backButtonItem()->title(), "Vision Illusion: 2/42");
    // The button's view still exists, held by its item, but has no superview, so it cannot be
    // tapped under the new item.
    EXPECT_FALSE(home->view()->superview()) << "the first item's buttons left with it";
    m_touches.advance(1);
    m_touches.tap(*bar->backButtonItem()->view());
    // Tapping back pops detail without any action having been set for it. The count below shows
    // that the tap did not also reach the Home button.
    EXPECT_EQ(bar->topItem(), list.ptr());
    EXPECT_EQ(homes, 1);
}

TEST_F(BarTest, ANavigationControllerShowsItsRootUnderABarWithTheRootsItem)
{
    Ref root = makeRef<UIViewController>();
    root->navigationItem().setTitle("About");
    Ref wrapper = makeRef<UINavigationController>(root);
    EXPECT_EQ(wrapper->topViewController(), root.ptr());
    // Compares addresses: the bar must hold the controller's own item, not a copy, so that later
    // title changes reach it.
    EXPECT_EQ(wrapper->navigationBar().topItem(), &root->navigationItem());
    UIView* view = wrapper->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(wrapper->navigationBar().superview(), view);
    EXPECT_EQ(root->view()->superview(), view);
    // The root starts right below the 44 point bar, measured inside the wrapper's view.
    EXPECT_EQ(root->view()->frame().origin.y, 44);
}

TEST_F(BarTest, LayoutFilesDescribeBarsTheirItemsAndTables)
{
    // Has to come before loadView, which finds the owner's outlets and actions through this
    // description.
    BarTestOwner::registerClass();
    TemporaryFolder folder;
    std::string path = folder.file("BarScreen.xml");
    // The first button has no placement and must end up on the left; the second asks for the
    // right. The last toolbar item has a label as its child, which becomes its custom view. The
    // Back button has no action, which the loader must accept.
    TemporaryFolder::write(path, R"(<layout>
  <view frame="0 0 320 460">
    <tableView frame="0 44 320 372" rowHeight="50" outlet="table"/>
    <navigationBar frame="0 0 320 44" tintColor="0.38 0.545 0.16" outlet="upBar">
      <navigationItem title="Index">
        <barButtonItem title="Home" style="bordered" action="homeAction"/>
        <barButtonItem placement="right" title="Back" style="bordered"/>
      </navigationItem>
    </navigationBar>
    <toolbar frame="0 416 320 44" outlet="downBar">
      <barButtonItem title="Home" action="homeAction" accessibilityLabel="Go home"/>
      <barButtonItem systemItem="flexibleSpace"/>
      <barButtonItem title="Play" outlet="playBarButton" action="playImageAction"/>
      <barButtonItem systemItem="fixedSpace" width="12"/>
      <barButtonItem><label frame="0 0 80 20" text="Hint"/></barButtonItem>
    </toolbar>
  </view>
</layout>
)");
    Ref owner = makeRef<BarTestOwner>();
    auto result = UILayoutLoader::loadView(path, owner);
    ASSERT_TRUE(result) << result.error();
    // Checked together before use, since every line below follows one of these pointers.
    ASSERT_TRUE(owner->m_upBar && owner->m_downBar && owner->m_playBarButton && owner->m_table);
    EXPECT_EQ(owner->m_table->rowHeight(), 50);
    UINavigationItem* top = owner->m_upBar->topItem();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->title(), "Index");
    ASSERT_TRUE(top->leftBarButtonItem() && top->rightBarButtonItem());
    EXPECT_EQ(top->rightBarButtonItem()->title(), "Back");
    // The middle of the three tint numbers is green. The tolerance covers the rounding of a
    // decimal read from text.
    EXPECT_NEAR(owner->m_upBar->tintColor()->green(), 0.545, 1e-6);
    const auto& items = owner->m_downBar->items();
    // Spaces count as items here, although they have no views in the bar.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[1]->systemItem(), UIBarButtonSystemItem::FlexibleSpace);
    // The outlet and the bar must share one object; a copy would leave the owner changing a button
    // nobody sees.
    EXPECT_EQ(items[2].ptr(), owner->m_playBarButton.get());
    EXPECT_EQ(items[3]->width(), 12);
    ASSERT_TRUE(items[4]->customView());
    // The explicit label wins over the title "Home".
    EXPECT_EQ(items[0]->view()->accessibilityLabel(), "Go home");
    // Sent in a different order from the file's, and "home" twice from two different bars, so the
    // list below shows that each button reaches its own method.
    items[0]->sendAction();
    owner->m_playBarButton->sendAction();
    top->leftBarButtonItem()->sendAction();
    EXPECT_EQ(owner->calls, (std::vector<std::string> { "home", "play", "home" }));

    // Replaces the file under the same path, so the second load must read it again. A bare label
    // is wrong here because it is not wrapped in a barButtonItem, as the one above was.
    TemporaryFolder::write(path, "<layout><toolbar><label/></toolbar></layout>");
    auto broken = UILayoutLoader::loadView(path, owner);
    ASSERT_FALSE(broken);
    // Looks for part of the message only, so the loader may add details such as the place around
    // it.
    EXPECT_NE(broken.error().find("a toolbar holds only bar button items"), std::string::npos) << broken.error();
}

}

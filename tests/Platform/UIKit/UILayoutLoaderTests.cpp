/*
 * Tests the loader that turns XML layouts into views. Small classes register descriptions of their
 * attributes, children, outlets and actions, and the fixture registers them before each test so
 * that layouts can use them as elements, owners or delegates. Tests write a layout into a
 * temporary folder, load it for an owner, and check the objects made, the owner's connected fields
 * and the calls its actions log, or else the error text. For a main interface no owner is passed
 * in: the file names a delegate class, and the loader makes that object itself.
 */
#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UILayoutLoader.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

// Registered by their names, so outside any namespace.
class LayoutTestBadge : public UIView {
public:
    // Naming UIView as the base is what gives the element the view attributes, such as frame,
    // alpha and hidden, without describing them again.
    static void registerClass() { UIClassDescription<LayoutTestBadge, UIView>().registerClass(); }
};

// An object that is no view, held by a view of its own kind (as a bar holds its items).
class LayoutTestItem : public NSObject {
public:
    std::string title;
    static void registerClass()
    {
        // No base is named, as the item is not a view. The setter takes any string, so it has no
        // failure to report.
        UIClassDescription<LayoutTestItem>()
            .attribute("title", [](LayoutTestItem& item, const std::string& value, UILayoutContext&) -> NSResult<void> {
                item.title = value;
                return NSResult<void>::success();
            })
            .registerClass();
    }
};

class LayoutTestBar : public UIView {
public:
    // The bar owns its items through these references, because they never become subviews that a
    // superview would keep.
    std::vector<Ref<LayoutTestItem>> items;
    static void registerClass()
    {
        // This handler decides what the bar accepts as a child element and where it is kept. The
        // text of a failure ends up in the loader's message, after "<LayoutTestBar> cannot hold
        // <view>: ".
        UIClassDescription<LayoutTestBar, UIView>()
            .children([](LayoutTestBar& bar, NSObject& child) -> NSResult<void> {
                // Children arrive as plain NSObject, so the cast is the type check; a view gives
                // null here and is refused.
                auto* item = dynamic_cast<LayoutTestItem*>(&child);
                if (!item)
                    return NSFailure { "a bar holds only items" };
                bar.items.push_back(*item);
                return NSResult<void>::success();
            })
            .registerClass();
    }
};

class LayoutTestOwner : public NSObject {
public:
    // The field's type is part of the outlet's contract: connecting a plain view to the title
    // outlet has to fail with "expects UILabel, not UIView".
    RefPtr<UILabel> m_title;
    RefPtr<UIButton> m_ok;
    RefPtr<LayoutTestBadge> m_badge;
    RefPtr<UIImageView> m_picture;
    RefPtr<LayoutTestItem> m_item;
    // Holds one entry for each action run, in order, so a test can check both which actions ran
    // and their sequence.
    std::vector<std::string> calls;

    void setPicture(UIImageView* view) { m_picture = view; }
    void okAction() { calls.push_back("ok"); }
    // Logging the sender's title proves that the button itself was passed to the action.
    void pressedAction(UIButton* sender) { calls.push_back("pressed " + sender->currentTitle()); }

    static void registerClass()
    {
        // Covers the forms a description takes: outlets given as a member or as a setter function,
        // and actions without a parameter or with the sender.
        UIClassDescription<LayoutTestOwner>()
            .outlet("title", &LayoutTestOwner::m_title)
            .outlet("ok", &LayoutTestOwner::m_ok)
            .outlet("badge", &LayoutTestOwner::m_badge)
            .outlet("picture", &LayoutTestOwner::setPicture)
            .outlet("item", &LayoutTestOwner::m_item)
            .action("okAction", &LayoutTestOwner::okAction)
            .action("pressedAction", &LayoutTestOwner::pressedAction)
            .registerClass();
    }
};

// Inherits its outlets and actions.
class LayoutTestDerivedOwner : public LayoutTestOwner {
public:
    // Adds nothing of its own; the second template argument is what leads a search for an outlet
    // or action on to the base's description.
    static void registerClass() { UIClassDescription<LayoutTestDerivedOwner, LayoutTestOwner>().registerClass(); }
};

class LayoutTestAppDelegate : public NSObject {
public:
    RefPtr<UIWindow> m_window;
    // The main interface loader insists that the window is connected to this outlet.
    static void registerClass() { UIClassDescription<LayoutTestAppDelegate>().outlet("window", &LayoutTestAppDelegate::m_window).registerClass(); }
};

namespace {

class UILayoutLoaderTest : public ::testing::Test {
protected:
    // Runs before each test, so registering the same class again in one process has to be
    // harmless.
    void SetUp() override
    {
        LayoutTestBadge::registerClass();
        LayoutTestItem::registerClass();
        LayoutTestBar::registerClass();
        LayoutTestOwner::registerClass();
        LayoutTestDerivedOwner::registerClass();
        LayoutTestAppDelegate::registerClass();
    }

    // Returns the full path, which tests need both for loading and for the start of the expected
    // error. Writing the same name again replaces the earlier layout, as the loop over faults
    // relies on.
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = folder.file(name + ".xml");
        TemporaryFolder::write(path, text);
        return path;
    }

    // The error of loading a layout whose root view is `body`, or "" when it loads.
    std::string errorOf(const std::string& body)
    {
        auto result = UILayoutLoader::loadView(write("Broken", "<layout>\n" + body + "\n</layout>\n"), owner);
        return result ? "" : result.error();
    }

    TemporaryFolder folder;
    // GoogleTest builds a new fixture for each test, so the outlets start out null and the log
    // empty.
    Ref<LayoutTestOwner> owner = makeRef<LayoutTestOwner>();
};

}

TEST_F(UILayoutLoaderTest, BuildsTheViewsAndConnectsOutletsAndActions)
{
    // The layout mixes spellings on purpose: frames with and without commas, and flags written as
    // "true" and as "yes". The button names two actions for one event, separated by a space.
    std::string path = write("Screen", R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <view frame="0 0 320 460" backgroundColor="white" autoresizingMask="flexibleWidth flexibleHeight">
    <label frame="10, 10, 300, 30" text="Chart settings" font="boldSystem 20" textColor="#336699" textAlignment="center"
           numberOfLines="0" outlet="title"/>
    <LayoutTestBadge frame="0 50 20 20" alpha="0.5" hidden="true" outlet="badge"/>
    <imageView frame="0 80 10 10" outlet="picture" userInteractionEnabled="yes"/>
    <button type="roundedRect" frame="110 400 100 37" title="OK" highlightedTitle="Now" accessibilityLabel="Close"
            touchUpInside="okAction pressedAction" outlet="ok"/>
  </view>
</layout>
)");
    auto result = UILayoutLoader::loadView(path, owner);
    ASSERT_TRUE(result) << result.error();
    Ref root = *result;
    EXPECT_EQ(root->frame(), CGRectMake(0, 0, 320, 460));
    EXPECT_TRUE(root->backgroundColor()->isEqual(UIColor::whiteColor()));
    EXPECT_EQ(root->autoresizingMask(), UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Stops here if the count is wrong: label, badge, image view and button each become a direct
    // subview of the root.
    ASSERT_EQ(root->subviews().size(), 4u);

    ASSERT_TRUE(owner->m_title);
    // The outlet must point at the very label placed in the tree, not at a separate copy.
    EXPECT_EQ(owner->m_title->superview(), root.ptr());
    EXPECT_EQ(owner->m_title->text(), "Chart settings");
    EXPECT_EQ(owner->m_title->font().pointSize(), 20);
    EXPECT_TRUE(owner->m_title->font().isBold());
    // The last pair of #336699 is 0x99, or 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(owner->m_title->textColor().blue(), 0.6, 0.001);
    EXPECT_EQ(owner->m_title->textAlignment(), UITextAlignment::Center);
    EXPECT_EQ(owner->m_title->numberOfLines(), 0);

    ASSERT_TRUE(owner->m_badge);
    // An exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(owner->m_badge->alpha(), 0.5f);
    EXPECT_TRUE(owner->m_badge->isHidden());
    ASSERT_TRUE(owner->m_picture);
    EXPECT_TRUE(owner->m_picture->isUserInteractionEnabled());

    ASSERT_TRUE(owner->m_ok);
    EXPECT_EQ(owner->m_ok->buttonType(), UIButtonType::RoundedRect);
    EXPECT_EQ(owner->m_ok->titleForState(UIControlStateHighlighted), "Now");
    EXPECT_EQ(owner->m_ok->accessibilityLabel(), "Close");
    // Sends the event to the button's targets directly, so the test needs neither a window nor a
    // simulated touch.
    owner->m_ok->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The actions run in the order the attribute lists them, and the second one sees the title
    // "OK", not the highlighted "Now".
    EXPECT_EQ(owner->calls, (std::vector<std::string> { "ok", "pressed OK" }));
}

TEST_F(UILayoutLoaderTest, ReadsEveryMarginOfTheMaskAndWhatScreenReadersAreTold)
{
    std::string path = write("Screen", R"(<layout>
  <view frame="0 0 320 460">
    <view autoresizingMask="flexibleLeftMargin flexibleRightMargin flexibleTopMargin flexibleBottomMargin"/>
    <label accessibilityTraits="header" accessibilityElementsHidden="true"/>
  </view>
</layout>
)");
    auto result = UILayoutLoader::loadView(path, owner);
    ASSERT_TRUE(result) << result.error();
    // Subviews keep the order of the file: index 0 is the plain view and index 1 the label. The
    // reference stays good only while result keeps the root alive.
    const auto& views = (*result)->subviews();
    EXPECT_EQ(views[0]->autoresizingMask(), UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    EXPECT_EQ(views[1]->accessibilityTraits(), UIAccessibilityTraitHeader);
    EXPECT_TRUE(views[1]->accessibilityElementsHidden());
    // The plain view sets neither attribute, so it must keep the defaults and take nothing over
    // from its sibling.
    EXPECT_EQ(views[0]->accessibilityTraits(), UIAccessibilityTraitNone);
    EXPECT_FALSE(views[0]->accessibilityElementsHidden());
}

TEST_F(UILayoutLoaderTest, AnOwnerInheritsOutletsAndActions)
{
    Ref derived = makeRef<LayoutTestDerivedOwner>();
    // The outlet and the action are described only for the base class, so both must be found
    // through it. The event is touchDown, a different attribute from the touchUpInside used
    // elsewhere.
    auto result = UILayoutLoader::loadView(write("Derived", R"(<layout><view><button title="Go" outlet="ok" touchDown="okAction"/></view></layout>)"), derived);
    ASSERT_TRUE(result) << result.error();
    ASSERT_TRUE(derived->m_ok);
    derived->m_ok->sendActionsForControlEvents(UIControlEventTouchDown);
    EXPECT_EQ(derived->calls, (std::vector<std::string> { "ok" }));
}

TEST_F(UILayoutLoaderTest, AClassCanHoldObjectsThatAreNoViews)
{
    auto result = UILayoutLoader::loadView(write("Bar", R"(<layout><LayoutTestBar>
  <LayoutTestItem title="Home"/><LayoutTestItem title="List" outlet="item"/>
</LayoutTestBar></layout>)"), owner);
    ASSERT_TRUE(result) << result.error();
    // The loader hands back the root as a view, so the cast also proves that the element made an
    // object of the registered class.
    auto* bar = dynamic_cast<LayoutTestBar*>(result->ptr());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->items.size(), 2u);
    EXPECT_EQ(bar->items[0]->title, "Home");
    // The outlet and the bar must share one object, the second item, even though it is not a view.
    EXPECT_EQ(owner->m_item.get(), bar->items[1].ptr());
    // A class with its own children handler gets its children there and not as subviews as well.
    EXPECT_TRUE(bar->subviews().empty());
}

TEST_F(UILayoutLoaderTest, EachFaultStopsLoadingWithItsFileLineAndReason)
{
    struct Case {
        const char* name;
        std::string body;
        // Only the start of the message is compared, so a text may stop early, as after "malformed
        // XML: ", where the parser's own words follow.
        std::string expected; // after "<file>:"
    };
    const Case cases[] = {
        { "unknown element", "<view>\n  <slider/>\n</view>", "3: unknown element <slider>" },
        { "platform class by its name", "<UILabel/>", "2: unknown element <UILabel>" },
        { "unknown attribute", "<view colour=\"red\"/>", "2: unknown attribute 'colour' of <view>" },
        { "malformed frame", "<view frame=\"0 0 320\"/>", "2: attribute 'frame': malformed value '0 0 320', expected x y width height" },
        { "malformed colour", "<view backgroundColor=\"#12345\"/>", "2: attribute 'backgroundColor': malformed value '#12345'" },
        { "malformed font", "<label font=\"boldSystem big\"/>", "2: attribute 'font': malformed value 'boldSystem big'" },
        { "malformed flag", "<view hidden=\"maybe\"/>", "2: attribute 'hidden': malformed value 'maybe', expected true or false" },
        { "malformed mask", "<view autoresizingMask=\"flexibleTopMargin stretchy\"/>", "2: attribute 'autoresizingMask': malformed value 'flexibleTopMargin stretchy'" },
        { "malformed traits", "<label accessibilityTraits=\"button\"/>", "2: attribute 'accessibilityTraits': malformed value 'button', expected header" },
        { "unknown outlet", "<view>\n\n  <label outlet=\"subtitle\"/>\n</view>", "4: unknown outlet 'subtitle' of " },
        { "outlet of another class", "<view outlet=\"title\"/>", "2: outlet 'title' expects UILabel, not UIView" },
        { "unknown action", "<view><button touchUpInside=\"okAction cancelAction\"/></view>", "2: attribute 'touchUpInside': unknown action 'cancelAction' of " },
        { "missing picture", "<imageView image=\"no-such-picture.png\"/>", "2: attribute 'image': no picture named 'no-such-picture.png'" },
        { "an object in a view", "<view>\n<LayoutTestItem/></view>", "3: <view> cannot hold <LayoutTestItem>: a view holds only views" },
        { "a view in a bar", "<LayoutTestBar><view/></LayoutTestBar>", "2: <LayoutTestBar> cannot hold <view>: a bar holds only items" },
        { "an object as the root", "<LayoutTestItem/>", "2: <LayoutTestItem> is not a view" },
        { "two root views", "<view/><view/>", "1: <layout> must hold exactly one element, not 2" },
        { "no root view", "", "1: <layout> must hold exactly one element, not 0" },
        { "malformed XML", "<view>\n<label>\n</view>", "4: malformed XML: " },
    };
    std::string prefix = folder.file("Broken.xml") + ":";
    for (const auto& test : cases) {
        std::string error = errorOf(test.body);
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. It has to be an ASSERT: an error shorter than the prefix, such as the
        // "" of a layout that loads, would make substr below throw.
        ASSERT_EQ(error.rfind(prefix, 0), 0u) << test.name << ": " << error;
        // Cuts the error to the expected length; the full error still appears in the failure
        // message.
        EXPECT_EQ(error.substr(prefix.size(), test.expected.size()), test.expected) << test.name << ": " << error;
    }
}

TEST_F(UILayoutLoaderTest, AMissingFileOrAWrongRootIsReported)
{
    // No file of this name is written. With no text to point into, the expected error gives the
    // path without a line number.
    auto missing = UILayoutLoader::loadView(folder.file("Nothing.xml"), owner);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), folder.file("Nothing.xml") + ": cannot read the layout file");

    std::string wrongPath = write("Wrong", "<?xml version=\"1.0\"?>\n<screen/>");
    auto wrongRoot = UILayoutLoader::loadView(wrongPath, owner);
    ASSERT_FALSE(wrongRoot);
    EXPECT_EQ(wrongRoot.error(), wrongPath + ":2: the root element must be <layout>, not <screen>");
}

TEST_F(UILayoutLoaderTest, TheMainInterfaceMakesTheDelegateAndItsWindow)
{
    std::string path = write("MainWindow", R"(<application delegate="LayoutTestAppDelegate">
  <window outlet="window" backgroundColor="black"><view frame="0 20 320 460"/></window>
</application>)");
    auto loaded = UILayoutLoader::loadMainInterface(path);
    ASSERT_TRUE(loaded) << loaded.error();
    // Refers into loaded, which must stay in scope for as long as the delegate and window are used
    // through it.
    UILayoutLoader::MainInterface& interface = *loaded;
    auto* delegate = dynamic_cast<LayoutTestAppDelegate*>(interface.delegate.get());
    ASSERT_TRUE(delegate);
    // The delegate's outlet and the returned window must be the same object, since the window is
    // otherwise reachable by two paths that could differ.
    EXPECT_EQ(delegate->m_window, interface.window);
    // The layout gives the window no frame, so this size is the one the window has to take by
    // itself.
    EXPECT_EQ(interface.window->frame(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(interface.window->subviews().size(), 1u);

    std::string unknownPath = write("Unknown", "<application delegate=\"NoSuchDelegate\"><window/></application>");
    auto unknown = UILayoutLoader::loadMainInterface(unknownPath);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), unknownPath + ":1: unknown delegate class 'NoSuchDelegate'");
}

TEST_F(UILayoutLoaderTest, AMainWindowNotConnectedToTheDelegatesWindowOutletIsReported)
{
    // The delegate would otherwise launch into a window it was never given.
    std::string path = write("MainWindow", "<application delegate=\"LayoutTestAppDelegate\">\n  <window backgroundColor=\"black\"/>\n</application>");
    auto loaded = UILayoutLoader::loadMainInterface(path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), path + ":2: the <window> is not connected to the delegate's window outlet (outlet=\"window\")");
}

TEST_F(UILayoutLoaderTest, LayoutsComeFromTheBundleByName)
{
    // The main bundle is shared by the whole process, so its path is saved here and put back at
    // the end.
    std::string saved = NSBundle::mainBundle().resourcePath();
    NSBundle::mainBundle().setResourcePath(folder.path());
    // Only the path is worked out; no such file exists in the folder. EXPECT rather than ASSERT
    // lets a failure still reach the line that restores the bundle.
    EXPECT_EQ(UILayoutLoader::pathForLayout("RootViewController"), folder.file("RootViewController.xml"));
    NSBundle::mainBundle().setResourcePath(saved);
}

/*
 * Tests how a view controller gets its view: on first use, from a layout in the main bundle, or as
 * a plain view when it has no layout. The fixture points the shared bundle at a temporary folder
 * holding one good and one broken layout. The test controller counts its loads and changes its
 * label once loaded, which shows that outlets are connected before viewDidLoad runs. Further tests
 * cover taller screens, a view outliving its controller, and a layout that fails to load.
 */
#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIViewController.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

// Registered by its name, so outside any namespace.
class ControllerTestScreen : public UIViewController {
public:
    using UIViewController::UIViewController;
    RefPtr<UILabel> m_title;
    int loads { 0 };
    void viewDidLoad() override
    {
        ++loads;
        // The outlet stays null when a layout does not connect it, so it is checked before use.
        if (m_title)
            m_title->setText("loaded");
    }
    static void registerClass()
    {
        UIClassDescription<ControllerTestScreen, UIViewController>().outlet("title", &ControllerTestScreen::m_title).registerClass();
    }
};

namespace {

class UIViewControllerTest : public ::testing::Test {
protected:
    // The bundle's path must be changed before a test asks for a view, since layouts are looked up
    // by name in that folder.
    void SetUp() override
    {
        ControllerTestScreen::registerClass();
        m_savedResources = NSBundle::mainBundle().resourcePath();
        NSBundle::mainBundle().setResourcePath(folder.path());
        TemporaryFolder::write(folder.file("ControllerTestScreen.xml"),
            "<layout><view frame=\"0 0 320 460\"><label outlet=\"title\" text=\"from the file\"/></view></layout>");
        TemporaryFolder::write(folder.file("Broken.xml"), "<layout><view>\n<gauge/></view></layout>");
    }
    // Runs even after a failed ASSERT, so later tests do not look in a folder that is gone.
    void TearDown() override { NSBundle::mainBundle().setResourcePath(m_savedResources); }

    TemporaryFolder folder;
    std::string m_savedResources;
};

}

TEST_F(UIViewControllerTest, TheViewLoadsOnFirstUseFromTheLayoutOfItsName)
{
    Ref screen = makeRef<ControllerTestScreen>("ControllerTestScreen");
    EXPECT_EQ(screen->nibName(), "ControllerTestScreen");
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_FALSE(screen->m_title);

    // This first call does the loading; the checks above show that creating the controller did
    // not.
    UIView* view = screen->view();
    ASSERT_TRUE(view);
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(screen->loads, 1);
    ASSERT_TRUE(screen->m_title);
    // The file says "from the file", so reading "loaded" proves that viewDidLoad found the label
    // already connected.
    EXPECT_EQ(screen->m_title->text(), "loaded");
    EXPECT_EQ(view->viewControllerOfRootView(), screen.ptr());

    // A second call must return the same view without loading again, or the outlets would point
    // into a new tree.
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(screen->loads, 1);
}

TEST_F(UIViewControllerTest, ALayoutNamedAfterTheClassIsFoundWhenTheViewLoads)
{
    // No name is passed; it is derived from the class, so the class name and the file name have to
    // match.
    Ref screen = makeRef<ControllerTestScreen>(UIViewController::NibNamedAfterClass::Yes);
    EXPECT_EQ(screen->nibName(), "ControllerTestScreen");
    screen->view();
    ASSERT_TRUE(screen->m_title);
}

TEST_F(UIViewControllerTest, WithoutALayoutTheViewFillsTheApplicationFrame)
{
    Ref screen = makeRef<UIViewController>();
    EXPECT_EQ(screen->view()->frame(), UIScreen::mainScreen().applicationFrame());
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::Portrait));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeLeft));
}

TEST_F(UIViewControllerTest, OnATallerScreenTheLayoutStretchesByItsMasks)
{
    // Replaces the fixture's layout with one whose root stretches and whose bar keeps its distance
    // from the bottom edge.
    TemporaryFolder::write(folder.file("ControllerTestScreen.xml"), R"(<layout>
  <view frame="0 0 320 460" autoresizingMask="flexibleWidth flexibleHeight">
    <label outlet="title" frame="0 416 320 44" autoresizingMask="flexibleTopMargin"/>
  </view>
</layout>)");
    struct Case {
        CGFloat screenHeight;
        CGRect root;
        CGRect bottomBar;
    } cases[] = {
        { 480, CGRectMake(0, 0, 320, 460), CGRectMake(0, 416, 320, 44) },
        { 692, CGRectMake(0, 0, 320, 672), CGRectMake(0, 628, 320, 44) },
    };
    // A screen 692 high gives a root of 692 - 20 = 672, which is 212 more than the layout's 460.
    // The bar's flexible top margin takes all of it, so its y goes from 416 to 628 while its
    // height stays 44.
    for (const Case& c : cases) {
        UIScreen::mainScreen().setHeight(c.screenHeight);
        Ref screen = makeRef<ControllerTestScreen>(UIViewController::NibNamedAfterClass::Yes);
        EXPECT_EQ(screen->view()->frame(), c.root) << c.screenHeight;
        EXPECT_EQ(screen->m_title->frame(), c.bottomBar) << c.screenHeight;
    }
    // The main screen is shared by all tests, so its height has to be put back.
    UIScreen::mainScreen().setHeight(UIScreen::defaultHeight);
}

TEST_F(UIViewControllerTest, ARootViewForgetsAScreenThatIsGone)
{
    RefPtr<UIView> view;
    {
        Ref screen = makeRef<ControllerTestScreen>("ControllerTestScreen");
        // This reference keeps the view alive after the controller is released at the end of the
        // block.
        view = screen->view();
    }
    EXPECT_EQ(view->viewControllerOfRootView(), nullptr);
    // The view has no superview either, so once the controller is gone there is no next responder
    // left.
    EXPECT_EQ(view->nextResponder(), nullptr);
}

TEST_F(UIViewControllerTest, ALayoutThatCannotBeLoadedEndsTheProcess)
{
    // Nothing catches the assertion's exception in the application.
    EXPECT_DEATH(([]() noexcept {
        // The lambda is noexcept, so an exception leaving it ends the process. EXPECT_DEATH runs
        // it in a child process and matches the text below against that child's error output.
        Ref screen = makeRef<ControllerTestScreen>("Broken");
        screen->view();
    }()),
        "Broken.xml:2: unknown element <gauge>");
}

/*
 * Checks the application delegate at both ends of its life: launch puts the home menu in the
 * window, and termination drops the shared database manager. SetUp loads the delegate and window
 * from the main interface file but does not launch, so each test calls
 * applicationDidFinishLaunching itself.
 */
#include "Classes/Kestrova2AppDelegate.h"
#include "KWLibrary/KWDatabaseManager.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBackendHooks.h"
#include "Platform/UIKit/UILayoutLoader.h"

#include <gtest/gtest.h>

namespace {

class Kestrova2AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
        NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>());
        // As the application loop does: the delegate and its window from the main interface file.
        auto loaded = UILayoutLoader::loadMainInterface(UILayoutLoader::pathForLayout("MainWindow"));
        ASSERT_TRUE(loaded) << loaded.error();
        // m_interface owns the delegate and the window; m_delegate is a plain pointer into it and
        // is valid only as long as m_interface is.
        m_interface = std::move(*loaded);
        m_delegate = dynamic_cast<Kestrova2AppDelegate*>(m_interface.delegate.get());
        ASSERT_TRUE(m_delegate);
    }
    void TearDown() override
    {
        KWDatabaseManager::releaseSharedDatabaseManager();
        // The describer, like the manager and the application object, is shared by the whole
        // process and would outlast this test's screens.
        UIBackendHooks::setScreenStackDescriber(nullptr);
        UIApplication::sharedApplication().reset();
    }

    UILayoutLoader::MainInterface m_interface;
    Kestrova2AppDelegate* m_delegate { nullptr };
};

TEST_F(Kestrova2AppDelegateTest, LaunchShowsTheHomeMenuAsTheOnlyScreen)
{
    m_delegate->applicationDidFinishLaunching(&UIApplication::sharedApplication());
    UIWindow* window = m_delegate->window();
    // The delegate must use the window from the interface file and not make one of its own.
    ASSERT_EQ(window, m_interface.window.get());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    ASSERT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(window->subviews()[0].ptr(), m_delegate->navigationController()->view());
    EXPECT_EQ(UIBackendHooks::screenStackClassNames(), std::vector<std::string> { "RootViewController" });
}

TEST_F(Kestrova2AppDelegateTest, TerminationLetsTheContentDatabaseGo)
{
    m_delegate->applicationDidFinishLaunching(&UIApplication::sharedApplication());
    // The cached statement marks this manager: if the same one survived termination, the lookup
    // below would still find the key.
    KWDatabaseManager::sharedDatabaseManager().setStatementWhenNotExistedWithKey("Test.count", "SELECT COUNT(*) FROM VISION_ILLUSION_IMAGES");
    m_delegate->applicationWillTerminate(&UIApplication::sharedApplication());
    // A new manager, without the old one's statements.
    EXPECT_EQ(KWDatabaseManager::sharedDatabaseManager().getStatementWithKey("Test.count"), nullptr);
}

}

/*
 * Runs a small application whose state the tests read from its log, its views and its screen
 * stack. Layouts connect to it by the outlet and action names registered in registerClass.
 * Launching puts the home screen in the window, and nextAction and backAction then add and remove
 * the detail view together with its entry in m_screens. The tap count grows in countAction and is
 * logged on termination.
 */
#include "BackendsTestDelegate.h"

#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBackendHooks.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UILayoutLoader.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIWindow.h"

// Must run before a layout that names this class is loaded. The strings have to match the names in
// the layouts.
void BackendsTestDelegate::registerClass()
{
    UIClassDescription<BackendsTestDelegate>()
        .outlet("window", &BackendsTestDelegate::m_window)
        .outlet("counter", &BackendsTestDelegate::m_counter)
        .outlet("picture", &BackendsTestDelegate::m_picture)
        .outlet("scroller", &BackendsTestDelegate::m_scroller)
        .action("countAction", &BackendsTestDelegate::countAction)
        .action("openAction", &BackendsTestDelegate::openAction)
        .action("nextAction", &BackendsTestDelegate::nextAction)
        .action("backAction", &BackendsTestDelegate::backAction)
        .action("logAction", &BackendsTestDelegate::logAction)
        .action("failAction", &BackendsTestDelegate::failAction)
        .registerClass();
}

// The describer set at launch captures this, so it must not outlive the delegate.
BackendsTestDelegate::~BackendsTestDelegate()
{
    UIBackendHooks::setScreenStackDescriber(nullptr);
}

// Passes the delegate as the layout's owner, which lets the layout fill the outlets and reach the
// actions. A layout that fails to load ends in an assertion failure carrying the loader's error.
Ref<UIView> BackendsTestDelegate::loadScreen(const std::string& name)
{
    auto screen = UILayoutLoader::loadView(UILayoutLoader::pathForLayout(name), *this);
    if (!screen)
        NSAssertionFailureInMethod("loadScreen", this, "%@", screen.error());
    return *screen;
}

// m_window is used without being created here, so its outlet must be connected before this call.
void BackendsTestDelegate::applicationDidFinishLaunching(UIApplication* application)
{
    // Ties each key to the title of the button it presses, so these titles must match those in the
    // layouts.
    application->setButtonTitlesForKey(UIKey::Back, { "Back" });
    application->setButtonTitlesForKey(UIKey::Previous, { "Previous" });
    application->setButtonTitlesForKey(UIKey::Next, { "Next" });
    m_window->addSubview(loadScreen("BackendsTestScreen"));
    m_window->makeKeyAndVisible();
    m_screens.push_back(makeRef<BackendsTestHomeScreen>());
    NSLog("launched");
    // Lists the class names from the bottom of the stack to the top, home screen first. It reads
    // m_screens at the time of the call, so later pushes and pops show up.
    UIBackendHooks::setScreenStackDescriber([this] {
        std::vector<std::string> names;
        for (auto& entry : m_screens)
            names.push_back(entry->className());
        return names;
    });
}

void BackendsTestDelegate::applicationWillTerminate(UIApplication*)
{
    NSLog("will terminate after %i taps", m_taps);
}

void BackendsTestDelegate::countAction()
{
    // Increments before formatting, so the first tap shows "Taps: 1".
    m_counter->setText(NSString::stringWithFormat("Taps: %i", ++m_taps));
}

void BackendsTestDelegate::openAction()
{
    UIApplication::sharedApplication().openURL(address);
}

void BackendsTestDelegate::nextAction()
{
    m_detailView = loadScreen("BackendsTestDetailScreen");
    m_window->addSubview(*m_detailView);
    m_screens.push_back(makeRef<BackendsTestDetailScreen>());
}

// Undoes one nextAction: the view leaves the window and the entry pushed with it is popped.
void BackendsTestDelegate::backAction()
{
    if (m_detailView)
        m_detailView->removeFromSuperview();
    m_detailView = nullptr;
    m_screens.pop_back();
}

void BackendsTestDelegate::logAction()
{
    // The message holds a tab and double quotes, characters that JSON has to escape.
    NSLog("log pressed with \"%@\"", std::string("quotes\tand tabs"));
}

void BackendsTestDelegate::failAction()
{
    NSAssertionFailureInMethod("failAction", this, "the test application was asked to fail");
}

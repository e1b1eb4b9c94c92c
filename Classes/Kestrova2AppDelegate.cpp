/*
 * Puts the application together at launch: the home screen is made, wrapped in a navigation
 * controller, and the controller's view is placed in the window. That window arrives through the
 * setWindow outlet, which has to be connected before applicationDidFinishLaunching uses it.
 * Hardware keys are tied to buttons by their localized titles.
 */
#include "Classes/Kestrova2AppDelegate.h"

#include "Classes/RootViewController.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWDatabaseManager.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBackendHooks.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIWindow.h"

static KWClassRegistration<Kestrova2AppDelegate> registration;

void Kestrova2AppDelegate::registerClass()
{
    UIClassDescription<Kestrova2AppDelegate>()
        .outlet("window", &Kestrova2AppDelegate::setWindow)
        .registerClass();
}

void Kestrova2AppDelegate::setWindow(UIWindow* window)
{
    m_window = window;
}

void Kestrova2AppDelegate::applicationDidFinishLaunching(UIApplication*)
{
    Ref home = KWViewUtil::initWithNibNameUsingClassName<RootViewController>();
    m_navigationController = makeRef<KWNavigationController>(home).ptr();

    // The script driver's `stack` command names the screens from the root to the top.
    UIBackendHooks::setScreenStackDescriber([stack = WeakPtr<KWNavigationController>(m_navigationController.get())] {
        // The stack is held weakly, so this describer does not keep it alive; once the stack is
        // gone the answer is an empty list.
        return stack ? stack->viewControllerClassNames() : std::vector<std::string> {};
    });

    // The keys press these buttons of the visible screen, the first one it shows.
    UIApplication& application = UIApplication::sharedApplication();
    // The buttons show the person's language.
    application.setButtonTitlesForKey(UIKey::Back,
        { NSLocalizedString("Back"), NSLocalizedString("OK"), NSLocalizedString("Test Again"), NSLocalizedString("Home") });
    application.setButtonTitlesForKey(UIKey::Previous, { NSLocalizedString("Previous") });
    application.setButtonTitlesForKey(UIKey::Next, { NSLocalizedString("Next") });

    // Added before the window is shown, so that the window does not come up empty.
    m_window->addSubview(*m_navigationController->view());
    m_window->makeKeyAndVisible();
}

void Kestrova2AppDelegate::applicationWillTerminate(UIApplication*)
{
    KWDatabaseManager::releaseSharedDatabaseManager();
}

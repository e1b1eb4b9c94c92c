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
        .action("logAction", &BackendsTestDelegate::logAction)
        .action("failAction", &BackendsTestDelegate::failAction)
        .registerClass();
}

BackendsTestDelegate::~BackendsTestDelegate()
{
    UIBackendHooks::setScreenStackDescriber(nullptr);
}

void BackendsTestDelegate::applicationDidFinishLaunching(UIApplication*)
{
    auto screen = UILayoutLoader::loadView(UILayoutLoader::pathForLayout("BackendsTestScreen"), *this);
    if (screen.error)
        NSAssertionHandler::currentHandler().handleFailureInMethod("applicationDidFinishLaunching", this,
            "tests/Platform/Backends/BackendsTestDelegate", __LINE__, "%@", screen.error->description());
    m_window->addSubview(*screen.value);
    m_window->makeKeyAndVisible();
    m_screens.push_back(makeRef<BackendsTestHomeScreen>());
    NSLog("launched");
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
    m_counter->setText(NSString::stringWithFormat("Taps: %i", ++m_taps));
}

void BackendsTestDelegate::openAction()
{
    UIApplication::sharedApplication().openURL(address);
}

void BackendsTestDelegate::nextAction()
{
    m_screens.push_back(makeRef<BackendsTestDetailScreen>());
}

void BackendsTestDelegate::logAction()
{
    NSLog("log pressed with \"%@\"", std::string("quotes\tand tabs"));
}

void BackendsTestDelegate::failAction()
{
    NSAssertionHandler::currentHandler().handleFailureInMethod("failAction", this, "tests/Platform/Backends/BackendsTestDelegate",
        __LINE__, "the test application was asked to fail");
}

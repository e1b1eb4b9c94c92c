/*
 * Holds the program-wide application state and runs the program from launch to exit.
 * UIApplicationMain gets a backend from the registered factory, sets up the screen, loads the main
 * interface, tells the delegate that launching has finished and then stays in the backend's run.
 * Meanwhile the run loop's redraw hook calls displayIfNeeded, which draws the key window and
 * reports the drawn area to the backend. The screen's scale is set before the interface is loaded,
 * and the delegate before it is called.
 */
#include "Platform/UIKit/UIApplication.h"

#include "Platform/CoreGraphics/TextLayout.h"
#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSURL.h"
#include "Platform/UIKit/UIApplicationDelegate.h"
#include "Platform/UIKit/UIBackend.h"
#include "Platform/UIKit/UIKeyPress.h"
#include "Platform/UIKit/UILayoutLoader.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

UIBackendFactory& backendFactory()
{
    // A local static is initialised on first use, so a factory can be registered from another
    // file's static initialiser whatever the order.
    static UIBackendFactory factory = nullptr;
    return factory;
}

}

void UIBackendSetFactory(UIBackendFactory factory)
{
    backendFactory() = factory;
}

UIBackendFactory UIBackendGetFactory()
{
    return backendFactory();
}

UIApplication& UIApplication::sharedApplication()
{
    // Never deleted, so it stays usable while other static objects are being destroyed.
    static UIApplication* application = new UIApplication;
    return *application;
}

// The delegate is a plain pointer; `owner` is the reference that keeps it alive, so the two belong
// together.
void UIApplication::setDelegate(UIApplicationDelegate* delegate, RefPtr<NSObject> owner)
{
    m_delegate = delegate;
    m_delegateOwner = std::move(owner);
}

bool UIApplication::openURL(const NSURL* url)
{
    return url && openURL(url->absoluteString());
}

bool UIApplication::openURL(const std::string& address)
{
    if (address.empty())
        return false;
    // The hook hears of every non-empty address, even when no opener is to be started; that case
    // then counts as success.
    if (m_openURLHook)
        m_openURLHook(address);
    if (!m_startsURLOpener)
        return true;
    // The address is one argument of the opener itself: no shell ever sees it.
    char program[] = "xdg-open";
    std::string argument = address;
    char* arguments[] = { program, argument.data(), nullptr };
    // A go-between starts the opener and exits at once, collected here at once; the opener, which
    // may run as long as the browser it starts, is then the system's to collect when it ends, and
    // no finished opener lingers as a child of this process.
    pid_t goBetween = fork();
    if (goBetween < 0)
        return false;
    if (goBetween == 0) {
        pid_t opener = 0;
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice. Status 0 says that the opener was started, not that
        // it managed to open the address.
        _exit(posix_spawnp(&opener, program, nullptr, nullptr, arguments, environ) == 0 ? 0 : 127);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(goBetween, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void UIApplication::terminate()
{
    if (m_terminated)
        return;
    // Set before the delegate is told, so that a call to terminate from within the delegate
    // returns at once.
    m_terminated = true;
    if (m_delegate)
        m_delegate->applicationWillTerminate(this);
}

void UIApplication::displayIfNeeded()
{
    if (!m_keyWindow)
        return;
    // Holds the window for the whole call, even if drawing makes another window key.
    Ref window { *m_keyWindow };
    CGRect drawn = window->displayIfNeeded();
    if (m_backend && !CGRectIsEmpty(drawn))
        m_backend->windowDidDisplay(drawn);
}

void UIApplication::setButtonTitlesForKey(UIKey key, std::vector<std::string> titles)
{
    m_keyButtonTitles[static_cast<size_t>(key)] = std::move(titles);
}

const std::vector<std::string>& UIApplication::buttonTitlesForKey(UIKey key) const
{
    return m_keyButtonTitles[static_cast<size_t>(key)];
}

void UIApplication::pressKey(UIKey key)
{
    if (m_keyWindow)
        UIKeyPress::start(*m_keyWindow, buttonTitlesForKey(key));
}

// Drops the delegate without calling applicationWillTerminate, and allows a later terminate to
// take effect again.
void UIApplication::reset()
{
    for (auto& titles : m_keyButtonTitles)
        titles.clear();
    m_delegate = nullptr;
    m_delegateOwner = nullptr;
    m_keyWindow = nullptr;
    m_backend = nullptr;
    m_openURLHook = {};
    m_saveFileHook = {};
    m_startsURLOpener = true;
    m_terminated = false;
}

int UIApplicationMain(int argc, char** argv, const char*, const char* delegateClassName)
{
    // The bundle's font configuration names only what the screens need, which the system's
    // full one takes longer to read than the first screen takes to draw.
    TextLayout::useFontConfiguration(NSBundle::mainBundle().resourcePath() + "/fonts.conf");
    UIBackendFactory factory = UIBackendGetFactory();
    if (!factory) {
        std::fputs("No backend is linked into this program.\n", stderr);
        return 1;
    }
    int status = 0;
    std::unique_ptr<UIBackend> backend = factory(argc, argv, status);
    // Without a backend the factory's status becomes the exit code; it is 0 unless the factory
    // changed it.
    if (!backend)
        return status;

    UIApplication& application = UIApplication::sharedApplication();
    application.setBackend(backend.get());
    UIScreen::mainScreen().setScale(backend->scale(), backend->nativeScale());
    UIScreen::mainScreen().setPixelsPerInch(backend->pixelsPerInch());
    auto loaded = UILayoutLoader::loadMainInterface(UILayoutLoader::pathForLayout("MainWindow"), delegateClassName);
    if (!loaded)
        NSAssertionFailure("UIApplicationMain", "Cannot load the main interface: %@", loaded.error());
    UILayoutLoader::MainInterface interface = std::move(*loaded);
    auto* delegate = dynamic_cast<UIApplicationDelegate*>(interface.delegate.get());
    if (!delegate)
        NSAssertionFailure("UIApplicationMain", "The main interface's delegate %@ is no application delegate", interface.delegate->className());
    application.setDelegate(delegate, interface.delegate);
    if (interface.window)
        interface.window->setScale(backend->scale());

    NSRunLoop::mainRunLoop().setRedrawHook([&application] { application.displayIfNeeded(); });
    delegate->applicationDidFinishLaunching(&application);
    // A key window chosen by the delegate during launch takes precedence over the interface's own.
    if (interface.window && !application.keyWindow())
        application.setKeyWindow(interface.window.get());
    // The delegate may have made a different window key, one that has not been given the backend's
    // scale yet.
    if (application.keyWindow())
        application.keyWindow()->setScale(backend->scale());
    int result = backend->run(application);
    // The shared application outlives this function but the backend does not, so the hook and the
    // pointer are cleared before the backend is destroyed on return.
    NSRunLoop::mainRunLoop().setRedrawHook({});
    application.setBackend(nullptr);
    return result;
}

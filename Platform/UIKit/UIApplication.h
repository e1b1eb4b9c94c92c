#pragma once

#include "Platform/UIKit/UIKey.h"
#include "Platform/UIKit/UIResponder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NSURL;
class UIApplicationDelegate;
class UIBackend;
class UIWindow;

// The running application: its delegate, its key window and the outside world.
class UIApplication : public UIResponder {
public:
    static UIApplication& sharedApplication();

    UIApplicationDelegate* delegate() const { return m_delegate; }
    // The delegate is not retained; `owner` (the object that is the delegate) is kept alive
    // when given, as the main interface file's objects are.
    void setDelegate(UIApplicationDelegate*, RefPtr<NSObject> owner = nullptr);

    UIWindow* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(UIWindow* window) { m_keyWindow = window; }

    // Hands an address to the desktop's opener: `xdg-open` is started directly with the address
    // as its only argument, never through a shell, and not as a child of this process. Every address is first reported to the hook.
    // Returns whether the address was handed on; a null or empty address is not.
    bool openURL(const NSURL*);
    bool openURL(const std::string& address);
    using OpenURLHook = std::function<void(const std::string& address)>;
    void setOpenURLHook(OpenURLHook hook) { m_openURLHook = std::move(hook); }
    // A headless run reports addresses and starts nothing.
    void setStartsURLOpener(bool starts) { m_startsURLOpener = starts; }

    // What the buttons a key presses show (a title or an accessibility label), most preferred
    // first. The application says; a key it gave no titles does nothing.
    void setButtonTitlesForKey(UIKey, std::vector<std::string> titles);
    const std::vector<std::string>& buttonTitlesForKey(UIKey) const;
    // Presses the key window's button for the key (UIKeyPress).
    void pressKey(UIKey);

    // Sends applicationWillTerminate: to the delegate, once.
    void terminate();
    bool isTerminated() const { return m_terminated; }

    UIBackend* backend() const { return m_backend; }
    void setBackend(UIBackend* backend) { m_backend = backend; }

    // Draws what changed in the key window and shows it through the backend.
    void displayIfNeeded();

    // Back to the state of a new process: no delegate, no window, nothing reported. For tests.
    void reset();

private:
    UIApplication() = default;

    UIApplicationDelegate* m_delegate { nullptr };
    RefPtr<NSObject> m_delegateOwner;
    UIWindow* m_keyWindow { nullptr };
    UIBackend* m_backend { nullptr };
    OpenURLHook m_openURLHook;
    bool m_startsURLOpener { true };
    std::vector<std::string> m_keyButtonTitles[3];
    bool m_terminated { false };
};

// Runs the application. With both names null the delegate and the window come from the main
// interface file, MainWindow.xml in the bundle; a name chooses the delegate's registered class
// instead. Returns the exit status.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);

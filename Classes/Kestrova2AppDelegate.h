#pragma once

#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UIApplicationDelegate.h"
#include "Platform/UIKit/UIWindow.h"

// Starts and stops the application: at launch it puts the home menu, as the root of the screen
// stack, into the window from the main interface file; at termination it lets the content
// database go.
class Kestrova2AppDelegate : public NSObject, public UIApplicationDelegate {
public:
    static void registerClass();

    UIWindow* window() const { return m_window.get(); }
    void setWindow(UIWindow*);
    KWNavigationController* navigationController() const { return m_navigationController.get(); }

    void applicationDidFinishLaunching(UIApplication*) override;
    void applicationWillTerminate(UIApplication*) override;

private:
    // Members go in reverse order: the screen stack first, then the window.
    RefPtr<UIWindow> m_window;
    RefPtr<KWNavigationController> m_navigationController;
};

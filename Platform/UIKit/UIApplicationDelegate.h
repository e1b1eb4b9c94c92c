#pragma once

class UIApplication;

// What the application tells its delegate. The delegate class is named by the main interface
// file and created from the class registry.
class UIApplicationDelegate {
public:
    virtual void applicationDidFinishLaunching(UIApplication*) { }
    virtual void applicationWillTerminate(UIApplication*) { }

    virtual ~UIApplicationDelegate() = default;
};

#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UIApplicationDelegate.h"

#include <vector>

class UILabel;
class UIImageView;
class UIScrollView;
class UIWindow;

// The tests' own small application: one screen from a layout, buttons that count, open an
// address, log, push a screen on a small stack and fail an assertion.
class BackendsTestDelegate : public NSObject, public UIApplicationDelegate {
public:
    static void registerClass();
    ~BackendsTestDelegate() override;

    void applicationDidFinishLaunching(UIApplication*) override;
    void applicationWillTerminate(UIApplication*) override;

    void countAction();
    void openAction();
    void nextAction();
    void logAction();
    void failAction();

    UIScrollView* scroller() const { return m_scroller.get(); }

    static constexpr const char* address = "https://example.org/search?q=eye chart&lang=\"en\"";

private:
    RefPtr<UIWindow> m_window;
    RefPtr<UILabel> m_counter;
    RefPtr<UIImageView> m_picture;
    RefPtr<UIScrollView> m_scroller;
    std::vector<Ref<NSObject>> m_screens;
    int m_taps { 0 };
};

class BackendsTestHomeScreen : public NSObject { };
class BackendsTestDetailScreen : public NSObject { };

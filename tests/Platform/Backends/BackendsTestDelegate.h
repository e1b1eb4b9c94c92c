#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UIApplicationDelegate.h"

#include <string>
#include <vector>

class UILabel;
class UIImageView;
class UIScrollView;
class UIView;
class UIWindow;

// The tests' own small application: a home screen from a layout, with buttons that count, open
// an address, log, fail an assertion and push a detail screen with bars on a small stack.
class BackendsTestDelegate : public NSObject, public UIApplicationDelegate {
public:
    static void registerClass();
    ~BackendsTestDelegate() override;

    void applicationDidFinishLaunching(UIApplication*) override;
    void applicationWillTerminate(UIApplication*) override;

    void countAction();
    void openAction();
    // Shows the detail screen, with its bars, on top of the home screen; backAction takes it away.
    void nextAction();
    void backAction();
    void logAction();
    void failAction();

    UIScrollView* scroller() const { return m_scroller.get(); }

    static constexpr const char* address = "https://example.org/search?q=eye chart&lang=\"en\"";

private:
    Ref<UIView> loadScreen(const std::string& name);

    RefPtr<UIWindow> m_window;
    RefPtr<UILabel> m_counter;
    RefPtr<UIImageView> m_picture;
    RefPtr<UIScrollView> m_scroller;
    std::vector<Ref<NSObject>> m_screens;
    RefPtr<UIView> m_detailView;
    int m_taps { 0 };
};

class BackendsTestHomeScreen : public NSObject { };
class BackendsTestDetailScreen : public NSObject { };

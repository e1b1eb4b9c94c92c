#pragma once

#include "Platform/UIKit/UIViewController.h"

class KWNavigationController;

// The base of every screen of the application: it knows the screen stack it is on, so that it can
// move on by asking that stack to push or pop. Every screen is portrait only.
class KWViewController : public UIViewController {
public:
    // initWithNibNameUsingClassName: the layout is the file named after the screen's run-time class.
    explicit KWViewController(NibNamedAfterClass = NibNamedAfterClass::Yes);
    static void registerClass();

    // The stack the screen is on; not owned (the stack owns the screen).
    KWNavigationController* kwNavigationController() const { return m_kwNavigationController; }
    // Only the stack changes it.
    void setKWNavigationController(KWNavigationController* stack) { m_kwNavigationController = stack; }

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) override;

private:
    KWNavigationController* m_kwNavigationController { nullptr };
};

#pragma once

#include "Classes/RootViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "tests/support/WindowFixture.h"

#include <string>
#include <vector>

// The application as launch leaves it: the home menu from its layout at the root of a screen
// stack whose container is in the window. Tests set the main bundle up first.
class ApplicationFixture : protected WindowFixture {
protected:
    void startAtHome();
    // Takes the stack out of the window and lets every timer and animation of its screens run out.
    void closeApplication();
    std::vector<std::string> stackClassNames() const;

    RefPtr<RootViewController> m_home;
    RefPtr<KWNavigationController> m_stack;
};

#pragma once

#include "Classes/RootViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/Platform/UIKit/TouchSimulator.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The application as launch leaves it, on the manual clock: the home menu from its layout as the
// root of a screen stack whose container is in a window, with the built bundle as the main bundle.
// Addresses handed to the platform are recorded, not opened.
class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
        UIApplication& application = UIApplication::sharedApplication();
        application.setStartsURLOpener(false);
        application.setOpenURLHook([this](const std::string& address) { m_openedAddresses.push_back(address); });
        m_home = KWViewUtil::initWithNibNameUsingClassName<RootViewController>().ptr();
        m_stack = makeRef<KWNavigationController>(*m_home).ptr();
        m_window->addSubview(*m_stack->view());
        m_window->setHidden(false);
    }
    void TearDown() override
    {
        m_touches.advance(5);
        UIApplication::sharedApplication().reset();
    }

    std::vector<std::string> stackClassNames() const
    {
        std::vector<std::string> names;
        for (auto& screen : m_stack->viewControllers())
            names.push_back(screen->className());
        return names;
    }

    // The front-most view of the window whose accessibility label, title or text is `text`.
    UIView* viewNamed(const std::string& text) const;

    Ref<UIWindow> m_window { makeRef<UIWindow>() };
    TouchSimulator m_touches { m_window };
    RefPtr<RootViewController> m_home;
    RefPtr<KWNavigationController> m_stack;
    std::vector<std::string> m_openedAddresses;
};

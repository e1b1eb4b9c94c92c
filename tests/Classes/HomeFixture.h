#pragma once

#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIApplication.h"
#include "tests/support/ApplicationFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The application as launch leaves it, on the manual clock: the home menu from its layout as the
// root of a screen stack whose container is in a window, with the built bundle as the main bundle.
// Addresses handed to the platform are recorded, not opened.
class HomeFixture : public ::testing::Test, protected ApplicationFixture {
protected:
    void SetUp() override
    {
        NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
        UIApplication& application = UIApplication::sharedApplication();
        application.setStartsURLOpener(false);
        application.setOpenURLHook([this](const std::string& address) { m_openedAddresses.push_back(address); });
        startAtHome();
    }
    void TearDown() override { closeApplication(); }

    // The front-most view of the window that shows `text`, seen or not.
    UIView* viewNamed(const std::string& text) const;

    std::vector<std::string> m_openedAddresses;
};

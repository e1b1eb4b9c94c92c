#pragma once

#include "tests/Classes/GalleryContentFixture.h"
#include "tests/support/ApplicationFixture.h"

#include <string>
#include <vector>

class UIBarButtonItem;

// The application's screens over a fixture content database, on the manual clock: the built
// bundle's layouts and pictures with the test's own database, and the home menu at the root of
// a screen stack in a window.
class GalleryScreenFixture : public GalleryContentFixture, protected ApplicationFixture {
protected:
    static constexpr double transitionEnd = 0.6;

    void SetUp() override;
    void TearDown() override;

    // The home menu at the root of a stack in the window; write the content first.
    void startAtHome();
    // Runs a home menu action and lets its move-in end; answers the screen it pushed.
    template<typename Screen>
    Screen& openFromHome(void (RootViewController::*action)())
    {
        (m_home.get()->*action)();
        m_touches.advance(transitionEnd);
        auto* screen = dynamic_cast<Screen*>(&m_stack->topViewController());
        EXPECT_TRUE(screen);
        return *screen;
    }
    // The bar button of a toolbar or navigation bar of the window with that label.
    UIBarButtonItem* barButtonLabelled(const std::string&) const;
    // A swipe across the middle of the screen, one page to the left or the right.
    void swipe(bool towardsNext);
};

// The keys in the desktop window, on SDL's dummy video driver: each presses the visible button it
// stands for, as a click on it would.
#include "SDLTestRun.h"

#include "Platform/UIKit/UIApplication.h"

#include <gtest/gtest.h>

namespace {

void pushClick(int x, int y)
{
    pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
}

} // namespace

TEST(SDLKeys, RightPressesNextAndEscapePressesBack)
{
    std::vector<std::string> logged;
    ASSERT_NO_FATAL_FAILURE(beginSDLRun(logged));
    // Right presses "Next", whose details cover the "Count" button: the click after it is lost.
    // Escape presses the details' "Back": the click after it counts. So exactly one tap counts
    // only when both keys pressed their buttons.
    pushKey(SDLK_RIGHT);
    pushClick(85, 128);
    pushKey(SDLK_ESCAPE);
    pushClick(85, 128);
    ASSERT_NO_FATAL_FAILURE(pushWindowClose());

    int status = runSDLApplication();
    endSDLRun();
    UIApplication::sharedApplication().reset();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(logged, (std::vector<std::string> { "launched", "will terminate after 1 taps" }));
}

TEST(SDLKeys, ControlQEndsTheApplicationAsClosingTheWindowDoes)
{
    std::vector<std::string> logged;
    ASSERT_NO_FATAL_FAILURE(beginSDLRun(logged));
    pushKey(SDLK_q);
    pushClick(85, 128);
    pushKey(SDLK_q, KMOD_LCTRL);
    // Never reached: the run has ended.
    pushClick(85, 128);

    int status = runSDLApplication();
    endSDLRun();
    UIApplication::sharedApplication().reset();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(logged, (std::vector<std::string> { "launched", "will terminate after 1 taps" }));
}

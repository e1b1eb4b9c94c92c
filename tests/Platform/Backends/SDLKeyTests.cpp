// The keys in the desktop window, on SDL's dummy video driver: each presses the visible button it
// stands for, as a click on it would.
#include "BackendsTestBundle.h"
#include "BackendsTestDelegate.h"

#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/UIKit/UIApplication.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushKey(SDL_Keycode key)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    push(event);
}

void pushClick(int x, int y)
{
    for (Uint32 type : { SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP }) {
        SDL_Event event {};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
}

} // namespace

TEST(SDLKeys, RightPressesNextAndEscapePressesBack)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    NSBundle::mainBundle().setResourcePath(backendsTestBundlePath());
    BackendsTestDelegate::registerClass();
    std::vector<std::string> logged;
    NSLogSetHook([&logged](std::string_view message) { logged.emplace_back(message); });

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Right presses "Next", whose details cover the "Count" button: the click after it is lost.
    // Escape presses the details' "Back": the click after it counts. So exactly one tap counts
    // only when both keys pressed their buttons.
    pushKey(SDLK_RIGHT);
    pushClick(85, 128);
    pushKey(SDLK_ESCAPE);
    pushClick(85, 128);
    SDL_Event close {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);

    char program[] = "kestrova";
    char scaleOption[] = "--scale";
    char scale[] = "1";
    char* argv[] = { program, scaleOption, scale, nullptr };
    int status = UIApplicationMain(3, argv, nullptr, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NSLogSetHook(nullptr);
    UIApplication::sharedApplication().reset();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(logged, (std::vector<std::string> { "launched", "will terminate after 1 taps" }));
}

/*
 * Drives the test application through SDL's own event queue. A test calls beginSDLRun, pushes its
 * input, runs the application and then calls endSDLRun; the queue needs SDL's video to be started
 * before the first push.
 */
#include "SDLTestRun.h"

#include "BackendsTestBundle.h"
#include "BackendsTestDelegate.h"

#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/UIKit/UIApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>

void beginSDLRun(std::vector<std::string>& logged)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The software renderer: a GL driver loaded and unloaded here would leave its allocations behind.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    NSBundle::mainBundle().setResourcePath(backendsTestBundlePath());
    BackendsTestDelegate::registerClass();
    // The hook keeps a reference, so the vector must live until endSDLRun removes it.
    NSLogSetHook([&logged](std::string_view message) { logged.emplace_back(message); });
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

void pushSDLEvent(SDL_Event event)
{
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on failure, so
    // lost input is caught here.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    pushSDLEvent(event);
}

void pushKey(SDL_Keycode key, Uint16 modifiers)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    pushSDLEvent(event);
}

void pushWindowClose()
{
    SDL_Event close {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    pushSDLEvent(close);
}

// Scale 1 makes window pixels equal to points, on which the tests' click positions rely.
int runSDLApplication()
{
    char program[] = "kestrova";
    char scaleOption[] = "--scale";
    char scale[] = "1";
    char* argv[] = { program, scaleOption, scale, nullptr };
    return UIApplicationMain(3, argv, nullptr, nullptr);
}

void endSDLRun()
{
    // SDL counts the starts of a subsystem, so this balances the one in beginSDLRun.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NSLogSetHook(nullptr);
}

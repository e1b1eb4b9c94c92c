// The desktop backend on SDL's dummy video driver, with input pushed into SDL's queue.
#include "BackendsTestBundle.h"
#include "BackendsTestDelegate.h"

#include "Platform/Backends/SDLInputTranslator.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIScrollView.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void pushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

} // namespace

TEST(SDLBackend, ClicksAreTouchesAndClosingTheWindowSendsTheTerminationNotice)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The software renderer: a GL driver loaded and unloaded here would leave its allocations behind.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    NSBundle::mainBundle().setResourcePath(backendsTestBundlePath());
    BackendsTestDelegate::registerClass();
    std::vector<std::string> logged;
    NSLogSetHook([&logged](std::string_view message) { logged.emplace_back(message); });

    // Held for the whole run, so that the queue filled here is the one the backend reads.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // At scale 1 window pixels are points: (85, 128) is the middle of the "Count" button.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 85, 128);
    pushMouseButton(SDL_MOUSEBUTTONUP, 85, 128);
    // "Open Site": its address is reported on standard output; nothing is started here.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 235, 128);
    pushMouseButton(SDL_MOUSEBUTTONUP, 235, 128);
    UIApplication::sharedApplication().setStartsURLOpener(false);
    // A notch of the wheel over the sideways-scrolling strip at the bottom.
    SDL_Event wheel {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 1;
    wheel.wheel.mouseX = 160;
    wheel.wheel.mouseY = 430;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 470);
    SDL_Event close {};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);

    char program[] = "kestrova";
    char scaleOption[] = "--scale";
    char scale[] = "1";
    char* argv[] = { program, scaleOption, scale, nullptr };
    testing::internal::CaptureStdout();
    int status = UIApplicationMain(3, argv, nullptr, nullptr);
    std::string output = testing::internal::GetCapturedStdout();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NSLogSetHook(nullptr);
    auto* delegate = dynamic_cast<BackendsTestDelegate*>(UIApplication::sharedApplication().delegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->scroller()->contentOffset(), CGPointMake(SDLInputTranslator::pointsPerWheelNotch, 0));
    UIApplication::sharedApplication().reset();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(logged, (std::vector<std::string> { "launched", "will terminate after 1 taps" }));
    EXPECT_EQ(output, std::string("{\"event\":\"openURL\",\"url\":\"https://example.org/search?q=eye chart&lang=\\\"en\\\"\"}\n"));
}

// The desktop backend on SDL's dummy video driver, with input pushed into SDL's queue.
#include "BackendsTestDelegate.h"
#include "SDLTestRun.h"

#include "Platform/Backends/SDLInputTranslator.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIScrollView.h"

#include <gtest/gtest.h>

TEST(SDLBackend, ClicksAreTouchesAndClosingTheWindowSendsTheTerminationNotice)
{
    std::vector<std::string> logged;
    ASSERT_NO_FATAL_FAILURE(beginSDLRun(logged));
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
    ASSERT_NO_FATAL_FAILURE(pushSDLEvent(wheel));
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 470);
    ASSERT_NO_FATAL_FAILURE(pushWindowClose());

    testing::internal::CaptureStdout();
    int status = runSDLApplication();
    std::string output = testing::internal::GetCapturedStdout();
    endSDLRun();
    auto* delegate = dynamic_cast<BackendsTestDelegate*>(UIApplication::sharedApplication().delegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->scroller()->contentOffset(), CGPointMake(SDLInputTranslator::pointsPerWheelNotch, 0));
    UIApplication::sharedApplication().reset();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(logged, (std::vector<std::string> { "launched", "will terminate after 1 taps" }));
    EXPECT_EQ(output, std::string("{\"event\":\"openURL\",\"url\":\"https://example.org/search?q=eye chart&lang=\\\"en\\\"\"}\n"));
}

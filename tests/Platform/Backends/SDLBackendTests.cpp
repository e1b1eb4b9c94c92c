// The desktop backend on SDL's dummy video driver, with input pushed into SDL's queue.
#include "BackendsTestDelegate.h"
#include "SDLTestRun.h"

#include "Platform/Backends/BackendFactory.h"
#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/SDLBackend.h"
#include "Platform/Backends/SDLInputTranslator.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIScrollView.h"

#include "tests/support/TemporaryFolder.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

// The input is queued before the application starts and handled in that order once its loop runs.
// What happened is then read from the log, the captured output and the scroll view.
TEST(SDLBackend, ClicksAreTouchesAndClosingTheWindowSendsTheTerminationNotice)
{
    std::vector<std::string> logged;
    // An ASSERT inside a helper returns from the helper alone; this wrapper makes such a failure
    // end the test as well.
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
    // Pressed and never released, so the window closes while a touch is down. It must not count as
    // a tap: the log still says 1.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 470);
    ASSERT_NO_FATAL_FAILURE(pushWindowClose());

    testing::internal::CaptureStdout();
    int status = runSDLApplication();
    std::string output = testing::internal::GetCapturedStdout();
    endSDLRun();
    // The delegate is still there after the run and goes with reset(), so the scroll offset has to
    // be read before that call.
    auto* delegate = dynamic_cast<BackendsTestDelegate*>(UIApplication::sharedApplication().delegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->scroller()->contentOffset(), CGPointMake(SDLInputTranslator::pointsPerWheelNotch, 0));
    UIApplication::sharedApplication().reset();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(logged, (std::vector<std::string> { "launched", "will terminate after 1 taps" }));
    // The address is written as a JSON string: its quotes are escaped while its spaces stay as
    // they are.
    EXPECT_EQ(output, std::string("{\"event\":\"openURL\",\"url\":\"https://example.org/search?q=eye chart&lang=\\\"en\\\"\"}\n"));
}

namespace {

// Opens a backend for these arguments, reads its density and lets the backend go on return. An
// empty result can mean no density or a failure, so failures are also recorded. ADD_FAILURE is
// used because the ASSERT macros need a function that returns void.
std::optional<float> densityOfWindow(std::vector<std::string> arguments)
{
    auto options = BackendOptions::parse(arguments);
    if (!options) {
        ADD_FAILURE() << options.error();
        return std::nullopt;
    }
    auto backend = SDLBackend::create(*options);
    if (!backend) {
        ADD_FAILURE() << backend.error();
        return std::nullopt;
    }
    return (*backend)->pixelsPerInch();
}

}

// --calibrate saves what it measures; every later window uses it, --ppi overrides it for one run,
// and a damaged file counts as none.
TEST(SDLBackend, TheCalibrationIsSavedAndEveryLaterWindowUsesIt)
{
    TemporaryFolder settings;
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the setenv below may invalidate the pointer from getenv. Later on,
    // previous serves just to tell a set variable from an unset one.
    std::string kept = previous ? previous : "";
    // Sends the calibration file to a temporary folder, so the test neither reads nor replaces the
    // user's own.
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    std::vector<std::string> logged;
    ASSERT_NO_FATAL_FAILURE(beginSDLRun(logged));
    EXPECT_FALSE(densityOfWindow({})) << "the dummy display reports no density";

    // From the first guess, 96 ppi, three pixels wider.
    for (SDL_Keycode key : { SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RETURN })
        pushKey(key);
    // Writable arrays, because argv is an array of non-const char pointers.
    char program[] = "kestrova", calibrate[] = "--calibrate";
    char* argv[] = { program, calibrate, nullptr };
    std::ostringstream output, errors;
    int status = -1;
    // Calibrating is the whole run, so no backend comes back and the status tells how it ended. It
    // starts at -1, so a 0 must have been written by create.
    EXPECT_FALSE(BackendFactory::create(2, argv, status, output, errors));
    EXPECT_EQ(status, 0) << errors.str();
    // The expected value follows the same steps: 96 ppi gives a card about 323.5 pixels wide,
    // rounded to 324. Three presses of the right key make it 327, which is about 97.03 ppi.
    float measured = DisplayDensity::ppiForCardWidth(static_cast<float>(std::lround(DisplayDensity::cardWidthInPixels(96)) + 3));
    std::string path = settings.file("kestrova/display.plist");
    EXPECT_EQ(DisplayDensity::calibrationFilePath(), path);
    ASSERT_TRUE(DisplayDensity::savedCalibration());
    EXPECT_FLOAT_EQ(*DisplayDensity::savedCalibration(), measured);
    EXPECT_NE(output.str().find("saved in " + path), std::string::npos) << output.str();

    EXPECT_EQ(densityOfWindow({}), measured);
    EXPECT_EQ(densityOfWindow({ "--ppi", "120" }), 120.0f);
    // Each text overwrites the file saved above, so the earlier measurement must be gone too, not
    // remembered from the last read.
    for (const char* damaged : { "", "\x89PNG garbage" }) {
        TemporaryFolder::write(path, damaged);
        EXPECT_FALSE(densityOfWindow({})) << damaged;
    }

    endSDLRun();
    // A variable that was not set has to be removed again; setting it to an empty text would leave
    // it defined.
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Folders cannot be made under /proc, even by root, so saving fails on any account. The status is
// 1, standard output stays empty, and the error gives the --ppi option that carries the measured
// value by hand.
TEST(SDLBackend, ACalibrationThatCannotBeSavedSaysSoAndFails)
{
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    std::string kept = previous ? previous : "";
    setenv("XDG_CONFIG_HOME", "/proc/no-such-folder", 1);
    std::ostringstream output, errors;
    EXPECT_EQ(BackendFactory::saveCalibration(109.7f, output, errors), 1);
    EXPECT_EQ(output.str(), "");
    EXPECT_NE(errors.str().find("--ppi 109.7"), std::string::npos) << errors.str();
    if (previous)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

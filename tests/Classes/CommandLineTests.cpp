// The program's command line: help with the density the window takes, the version, and a
// one-line error with status 2 for every mistake.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

TEST(CommandLine, HelpShowsTheOptionsAndTheDensityAndVersionTheVersion)
{
    ChildProcessResult help = runChildProcess({ KESTROVA_EXECUTABLE, "--help", "--ppi", "326" }, "");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.output.find("  --ppi N"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("  --calibrate"), std::string::npos);
    EXPECT_NE(help.output.find("  key NAME"), std::string::npos);
    EXPECT_NE(help.output.find("Display density: 326.0 ppi (given by --ppi): the window's scale is 2.000"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("a 20/20 letter of the eye chart 0.0307 inch"), std::string::npos) << help.output;

    ChildProcessResult version = runChildProcess({ KESTROVA_EXECUTABLE, "--version" }, "");
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.output.rfind("kestrova ", 0), 0u) << version.output;
    EXPECT_EQ(version.output.back(), '\n');
}

TEST(CommandLine, EveryMistakeIsOneLineAndStatusTwo)
{
    const std::vector<std::string> mistakes[] = {
        { "--fast" },
        { "--ppi" },
        { "--ppi", "ten" },
        { "--ppi", "20" },
        { "--ppi", "96", "--scale", "1" },
        { "--calibrate", "--ppi", "96" },
        { "--scale", "1.33" },
        { "--headless" },
        { "--script", "x" },
    };
    for (auto& mistake : mistakes) {
        std::vector<std::string> arguments { KESTROVA_EXECUTABLE };
        arguments.insert(arguments.end(), mistake.begin(), mistake.end());
        ChildProcessResult run = runChildProcess(arguments, "");
        SCOPED_TRACE(mistake.front());
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.output.empty()) << run.output;
        EXPECT_EQ(run.errors.rfind("kestrova: ", 0), 0u) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

TEST(CommandLine, WithoutADisplayItSaysHowToRunHeadless)
{
    // No display to reach: SDL's X11 driver with a display that does not exist.
    ChildProcessResult run = runChildProcess({ "/usr/bin/env", "-u", "WAYLAND_DISPLAY", "DISPLAY=:9999", "SDL_VIDEODRIVER=x11", KESTROVA_EXECUTABLE }, "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors.rfind("kestrova: cannot open a window", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("kestrova --headless --script FILE"), std::string::npos) << run.errors;
}

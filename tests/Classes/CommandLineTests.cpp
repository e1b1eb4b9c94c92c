// The program's command line: help with the density the window takes, the version, and a
// one-line error with status 2 for every mistake.
#include "tests/Platform/Backends/ChildProcess.h"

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

TEST(CommandLine, AboutShowsTheVersionThatVersionPrints)
{
    ChildProcessResult version = runChildProcess({ KESTROVA_EXECUTABLE, "--version" }, "");
    ASSERT_EQ(version.output.rfind("kestrova ", 0), 0u) << version.output;
    std::string number = version.output.substr(9, version.output.size() - 10);
    ChildProcessResult about = runChildProcess({ KESTROVA_EXECUTABLE, "--headless", "--script", "-" }, "tap \"About\"\nwait 0.6\ntree\n");
    EXPECT_EQ(about.exitStatus, 0) << about.errors;
    EXPECT_NE(about.output.find("Vision self-tests, version " + number + "\""), std::string::npos) << number << " in " << about.output;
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

TEST(CommandLine, WithoutADisplayItSaysSoInOneLineAndExits)
{
    // With no display SDL would fall back to a driver that draws nowhere and the program would
    // run unseen; the limit turns that into a failure instead of a hung test.
    constexpr double timeLimitSeconds = 20;
    const std::vector<std::string> environments[] = {
        { "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY" },
        { "-u", "WAYLAND_DISPLAY", "DISPLAY=:9999" }, // set, but no server answers there
    };
    for (const char* mode : { "", "--calibrate" }) {
        for (auto& environment : environments) {
            std::vector<std::string> arguments { "/usr/bin/env", "-u", "SDL_VIDEODRIVER" };
            arguments.insert(arguments.end(), environment.begin(), environment.end());
            arguments.push_back(KESTROVA_EXECUTABLE);
            if (*mode)
                arguments.push_back(mode);
            ChildProcessResult run = runChildProcess(arguments, "", timeLimitSeconds);
            SCOPED_TRACE(std::string(mode) + " " + environment.back());
            EXPECT_EQ(run.exitStatus, 2);
            EXPECT_TRUE(run.output.empty()) << run.output;
            EXPECT_EQ(run.errors.rfind("kestrova: no display", 0), 0u) << run.errors;
            EXPECT_NE(run.errors.find("kestrova --headless --script FILE"), std::string::npos) << run.errors;
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        }
    }
}

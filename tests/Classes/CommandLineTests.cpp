// The program's command line: help with the density the window takes, the version, and a
// one-line error with status 2 for every mistake.
#include "Platform/UIKit/UIScreenCalibration.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

// The option is given as the bare number 326 and comes back as 326.0 with its source named, so the
// help is shown to report the density in force and not a fixed text.
TEST(CommandLine, HelpShowsTheOptionsAndTheDensityAndVersionTheVersion)
{
    ChildProcessResult help = runChildProcess({ KESTROVA_EXECUTABLE, "--help", "--ppi", "326" }, "");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.output.find("  --ppi N"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("  --calibrate"), std::string::npos);
    EXPECT_NE(help.output.find("  key NAME"), std::string::npos);
    EXPECT_NE(help.output.find("Display density: 326.0 ppi, given by --ppi for this run"), std::string::npos) << help.output;

    ChildProcessResult version = runChildProcess({ KESTROVA_EXECUTABLE, "--version" }, "");
    EXPECT_EQ(version.exitStatus, 0);
    // rfind with a start position of 0 can match only at index 0, so this checks how the output
    // begins; the prefix anywhere else gives npos.
    EXPECT_EQ(version.output.rfind("kestrova ", 0), 0u) << version.output;
    EXPECT_EQ(version.output.back(), '\n');
}

TEST(CommandLine, AboutShowsTheVersionThatVersionPrints)
{
    ChildProcessResult version = runChildProcess({ KESTROVA_EXECUTABLE, "--version" }, "");
    // This has to stop the test: substr(9, ...) below throws std::out_of_range when the output is
    // shorter than nine characters.
    ASSERT_EQ(version.output.rfind("kestrova ", 0), 0u) << version.output;
    // Cuts the nine characters of "kestrova " and the closing newline, ten in all: "kestrova
    // 1.2\n" has 13 characters, so substr(9, 3) leaves "1.2".
    std::string number = version.output.substr(9, version.output.size() - 10);
    ChildProcessResult about = runChildProcess({ KESTROVA_EXECUTABLE, "--headless", "--script", "-" }, "tap \"About\"\nwait 0.6\ntree\n");
    EXPECT_EQ(about.exitStatus, 0) << about.errors;
    // The quote after the number ends the string in the tree, so a longer version such as 1.25 is
    // not taken for 1.2.
    EXPECT_NE(about.output.find("Vision self-tests, version " + number + "\""), std::string::npos) << number << " in " << about.output;
}

// --help names the density in force and where it comes from: --ppi, the saved calibration, or
// none (the dummy display reports nothing).
TEST(CommandLine, HelpSaysWhichDensityIsInForceAndWhereItComesFrom)
{
    TemporaryFolder settings;
    // Where the program is expected to keep the calibration under XDG_CONFIG_HOME. The first help
    // output must name this path, which shows that the writes below reach the file the program
    // reads.
    std::string saved = settings.file("kestrova/display.plist");
    // Runs through env so that the variables hold for the child alone and the test process keeps
    // its own environment. The status is checked here, so a damaged file must leave --help working
    // too.
    auto help = [&](std::vector<std::string> options) {
        std::vector<std::string> arguments { "/usr/bin/env", "XDG_CONFIG_HOME=" + settings.path(), "SDL_VIDEODRIVER=dummy", KESTROVA_EXECUTABLE, "--help" };
        arguments.insert(arguments.end(), options.begin(), options.end());
        ChildProcessResult run = runChildProcess(arguments, "");
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        return run.output;
    };
    std::string none = help({});
    EXPECT_NE(none.find("Display density: unknown"), std::string::npos) << none;
    EXPECT_NE(none.find("\"Calibrate for true size\""), std::string::npos) << none;
    EXPECT_NE(none.find(saved), std::string::npos) << "where --calibrate will keep it: " << none;

    // 109.7f is not exactly 109.7, but the help prints one decimal, so the text below still
    // matches.
    ASSERT_TRUE(UIScreenCalibration::save(saved, 109.7f));
    std::string fromFile = help({});
    EXPECT_NE(fromFile.find("Display density: 109.7 ppi, from the calibration saved in " + saved), std::string::npos) << fromFile;
    // The saved 109.7 is still in the file, so 96.0 here shows that --ppi wins over it.
    std::string overridden = help({ "--ppi", "96" });
    EXPECT_NE(overridden.find("Display density: 96.0 ppi, given by --ppi for this run"), std::string::npos) << overridden;

    TemporaryFolder::write(saved, "garbage");
    EXPECT_NE(help({}).find("Display density: unknown"), std::string::npos);
}

TEST(CommandLine, EveryMistakeIsOneLineAndStatusTwo)
{
    // Each entry breaks one rule: a missing, non-numeric or refused value, options that exclude
    // each other, or one of --headless and --script without the other. The "xx" entry is otherwise
    // a complete headless run, so only the language can be what is refused.
    const std::vector<std::string> mistakes[] = {
        { "--fast" },
        { "--ppi" },
        { "--ppi", "ten" },
        { "--ppi", "20" },
        { "--calibrate", "--ppi", "96" },
        { "--scale", "1.5" },
        { "--headless" },
        { "--script", "x" },
        { "--language", "xx", "--headless", "--script", "-" },
        { "--language", "deutsch" },
        { "--calibrate", "--language", "de" },
    };
    for (auto& mistake : mistakes) {
        std::vector<std::string> arguments { KESTROVA_EXECUTABLE };
        arguments.insert(arguments.end(), mistake.begin(), mistake.end());
        ChildProcessResult run = runChildProcess(arguments, "");
        SCOPED_TRACE(mistake.front());
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_TRUE(run.output.empty()) << run.output;
        EXPECT_EQ(run.errors.rfind("kestrova: ", 0), 0u) << run.errors;
        // The first newline must be the last character, which makes the message exactly one line.
        // Empty text would pass here, as npos equals size() - 1 when the size is 0; the prefix
        // check above catches that case.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
}

TEST(CommandLine, WithoutADisplayItSaysSoInOneLineAndExits)
{
    // With no display SDL would fall back to a driver that draws nowhere and the program would
    // run unseen; the limit turns that into a failure instead of a hung test.
    constexpr double timeLimitSeconds = 20;
    // Arguments for env: -u NAME removes a variable from the child's environment, and NAME=value
    // sets one.
    const std::vector<std::string> environments[] = {
        { "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY" },
        { "-u", "WAYLAND_DISPLAY", "DISPLAY=:9999" }, // set, but no server answers there
    };
    for (const char* mode : { "", "--calibrate" }) {
        for (auto& environment : environments) {
            // An SDL_VIDEODRIVER inherited from the test's own environment would choose the driver
            // and hide the missing display, so it is removed in each case.
            std::vector<std::string> arguments { "/usr/bin/env", "-u", "SDL_VIDEODRIVER" };
            arguments.insert(arguments.end(), environment.begin(), environment.end());
            arguments.push_back(KESTROVA_EXECUTABLE);
            // An empty mode stands for a plain start. Pushing it would hand the program an empty
            // argument, which is not the same as none.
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

// A headless run starts without the window's libraries (SDL, the Wayland client and the many
// libraries they load); a run that wants a window opens them.
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

// The loader names on the standard error every library it opens.
ChildProcessResult runListingLibraries(std::vector<std::string> arguments, const std::string& input)
{
    arguments.insert(arguments.begin(), { "/usr/bin/env", "LD_DEBUG=files" });
    return runChildProcess(arguments, input);
}

} // namespace

TEST(StartUp, AHeadlessRunOpensNoWindowLibraryAndAskingTheDisplayDoes)
{
    ChildProcessResult headless = runListingLibraries({ KESTROVA_EXECUTABLE, "--headless", "--script", "-" }, "terminate\n");
    EXPECT_EQ(headless.exitStatus, 0);
    ASSERT_NE(headless.errors.find("libpango"), std::string::npos) << "the loader lists nothing: " << headless.errors;
    EXPECT_EQ(headless.errors.find("libSDL2"), std::string::npos);
    EXPECT_EQ(headless.errors.find("libwayland-client"), std::string::npos);

    // Without --ppi or a saved calibration, --help asks the display for its density.
    TemporaryFolder settings;
    ChildProcessResult help = runListingLibraries({ "XDG_CONFIG_HOME=" + settings.path(), "SDL_VIDEODRIVER=dummy", KESTROVA_EXECUTABLE, "--help" }, "");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.errors.find("libSDL2"), std::string::npos);
    EXPECT_NE(help.output.find("Display density: unknown"), std::string::npos) << help.output;
}

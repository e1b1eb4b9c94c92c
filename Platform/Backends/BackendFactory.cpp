#include "Platform/Backends/BackendFactory.h"

#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Backends/SDLBackend.h"
#include "Platform/Backends/ScriptDriver.h"
#include "Platform/Foundation/NSPathUtilities.h"

#include <filesystem>
#include <iostream>

namespace {

// Linked whole into every program that links Backends, so that this runs before main.
const bool installed = (UIBackendSetFactory(&BackendFactory::create), true);

} // namespace

const char* BackendFactory::help()
{
    return "\n"
           "Options:\n"
           "  --scale N        pixels per point (default 2, less when the display is too small)\n"
           "  --documents DIR  keep the documents folder in DIR\n"
           "  --headless       no window: run on a manual clock under a script\n"
           "  --script FILE    the script to run (\"-\" reads standard input)\n"
           "\n"
           "Script commands, one a line (\"#\" starts a comment line; quote words with blanks):\n"
           "  tap X Y                           touch at a point for 0.1 s\n"
           "  tap \"TEXT\"                        tap the front-most visible view showing TEXT\n"
           "  drag X1 Y1 X2 Y2 [SECONDS [STEPS]]  default 0.3 s in 10 steps\n"
           "  down X Y | move X Y | up X Y      one phase of a single touch\n"
           "  wait SECONDS                      move the clock on\n"
           "  screenshot PATH                   write the screen as PNG\n"
           "  tree                              the window's views as one JSON line\n"
           "  stack                             the screen stack's class names as one JSON line\n"
           "  terminate                         send the termination notice and exit 0\n";
}

std::unique_ptr<UIBackend> BackendFactory::create(int argc, char** argv, int& status)
{
    return create(argc, argv, status, std::cout, std::cerr);
}

std::unique_ptr<UIBackend> BackendFactory::create(int argc, char** argv, int& status, std::ostream& output, std::ostream& errors)
{
    (void)installed;
    std::string error;
    auto options = BackendOptions::parse(argc, argv, error);
    if (!options) {
        errors << "kestrova: " << error << "\n" << BackendOptions::usage;
        status = ScriptDriver::scriptErrorStatus;
        return nullptr;
    }
    if (options->wantsHelp()) {
        output << BackendOptions::usage << help();
        status = 0;
        return nullptr;
    }
    if (!options->documentsPath().empty()) {
        std::error_code ignored;
        NSSetDocumentDirectory(std::filesystem::absolute(options->documentsPath(), ignored).string());
    }
    if (options->isHeadless()) {
        auto backend = HeadlessBackend::create(*options, output, errors);
        if (!backend)
            status = ScriptDriver::scriptErrorStatus;
        return backend;
    }
    auto backend = SDLBackend::create(*options, error);
    if (!backend) {
        errors << "kestrova: cannot open a window: " << error << "\n";
        status = 1;
    }
    return backend;
}

#include "Platform/Backends/BackendFactory.h"

#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Backends/SDLBackend.h"
#include "Platform/Backends/SDLCalibration.h"
#include "Platform/Backends/ScriptDriver.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

#include <SDL2/SDL.h>
#include <filesystem>
#include <iostream>

namespace {

// Linked whole into every program that links Backends, so that this runs before main.
const bool installed = (UIBackendSetFactory(&BackendFactory::create), true);

std::string densityText(float ppi, const char* source)
{
    float scale = DisplayDensity::scaleForPPI(ppi);
    return NSString::stringWithFormat("Display density: %.1f ppi (%s): the window's scale is %.3f, a point measures 1/163 inch\n"
                            "and a 20/20 letter of the eye chart %.4f inch, its true size.\n",
        static_cast<double>(ppi), source, static_cast<double>(scale),
        static_cast<double>(DisplayDensity::inchesOnDisplay(5, scale, ppi)));
}

} // namespace

std::string BackendFactory::densityReport(const BackendOptions& options)
{
    if (options.ppi())
        return densityText(*options.ppi(), "given by --ppi");
    if (options.scale())
        return NSString::stringWithFormat("Display density: not used, the window's scale is %.2f (given by --scale).\n", static_cast<double>(*options.scale()));
    std::optional<float> reported;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        reported = SDLWindow::reportedDensity();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (reported)
        return densityText(*reported, "reported by the display");
    return "Display density: unknown (the display reports none that can be believed), so the eye chart\n"
           "is not at its true size: measure the density with --calibrate and give it with --ppi N.\n";
}

const char* BackendFactory::help()
{
    return "\n"
           "Options:\n"
           "  --ppi N          the display's pixels per inch: a point then measures 1/163 inch, so the\n"
           "                   eye chart's letters have their true size (default: what the display reports)\n"
           "  --calibrate      measure the display's density against a bank card and print the --ppi option\n"
           "  --scale N        pixels per point instead (default 2, less when the display is too small)\n"
           "  --height N       a taller phone's screen: 320 x N points (480 to 1600; default 480)\n"
           "  --documents DIR  keep the documents folder in DIR\n"
           "  --results        print every result kept (in the documents folder) as CSV and exit\n"
           "  --headless       no window: run on a manual clock under a script\n"
           "  --script FILE    the script to run (\"-\" reads standard input)\n"
           "  --help, --version\n"
           "\n"
           "Keys: Escape or Backspace go back (the screen's Back, OK, Test Again or Home button);\n"
           "Left and Right show the previous and next picture of a gallery; the mouse wheel scrolls.\n"
           "\n"
           "Script commands, one a line (\"#\" starts a comment line; quote words with blanks):\n"
           "  tap X Y                           touch at a point for 0.1 s\n"
           "  tap \"TEXT\"                        tap the front-most visible view showing TEXT\n"
           "  drag X1 Y1 X2 Y2 [SECONDS [STEPS]]  default 0.3 s in 10 steps\n"
           "  down X Y | move X Y | up X Y      one phase of a single touch\n"
           "  key NAME                          press escape, backspace, left or right (the button it stands for)\n"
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
        errors << "kestrova: " << error << " (kestrova --help lists the options)\n";
        status = ScriptDriver::scriptErrorStatus;
        return nullptr;
    }
    if (options->wantsHelp()) {
        output << BackendOptions::usage << help() << "\n" << densityReport(*options);
        status = 0;
        return nullptr;
    }
    if (options->wantsVersion()) {
        output << "kestrova " << KESTROVA_VERSION << "\n";
        status = 0;
        return nullptr;
    }
    if (options->wantsCalibration()) {
        errors << "kestrova: hold a bank card against the screen at the green rectangle's top left corner and make the\n"
                  "rectangle as wide as the card: Right or Up widens it, Left or Down narrows it (Shift: ten pixels),\n"
                  "or drag its right edge. Enter accepts and prints the --ppi option; Escape gives up.\n";
        auto ppi = SDLCalibration::run(std::nullopt, error);
        if (ppi)
            output << NSString::stringWithFormat("kestrova --ppi %.1f\n", static_cast<double>(*ppi));
        else if (!error.empty())
            errors << "kestrova: cannot open a window to calibrate in: " << error << "\n";
        status = ppi ? 0 : 1;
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
        errors << "kestrova: cannot open a window (" << error << "). Without a display, run it headless\n"
                  "under a script: kestrova --headless --script FILE (\"-\" reads standard input; --help lists the commands)\n";
        status = 1;
    }
    return backend;
}

#include "Platform/Backends/BackendFactory.h"

#include "Platform/Backends/BackendHelpText.h"
#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Backends/SDLBackend.h"
#include "Platform/Backends/SDLCalibration.h"
#include "Platform/Backends/SDLDisplayCheck.h"
#include "Platform/Backends/ScriptDriver.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

#include <SDL2/SDL.h>
#include <filesystem>
#include <iostream>
#include <sstream>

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

// `text` after `lead` (padded to `column`), broken at blanks into lines of at most 100
// characters, each further line indented to `column`.
std::string helpLines(const std::string& lead, const std::string& text, std::size_t column)
{
    constexpr std::size_t lineWidth = 100;
    std::string lines;
    std::string line = lead;
    line.append(line.size() < column ? column - line.size() : 1, ' ');
    std::size_t start = line.size();
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (line.size() > start && line.size() + 1 + word.size() > lineWidth) {
            lines += line + "\n";
            line.assign(column, ' ');
            start = line.size();
        }
        if (line.size() > start)
            line += ' ';
        line += word;
    }
    return lines + line + "\n";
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

std::string BackendFactory::help()
{
    std::string text = "\nOptions:\n";
    for (const BackendHelpEntry& option : BackendHelpText::options)
        text += helpLines("  " + std::string(option.term), option.description, 19);
    text += "\n" + helpLines("Keys:", BackendHelpText::keys, 0) + "\n" + BackendHelpText::scriptIntroduction + "\n";
    for (const BackendHelpEntry& command : BackendHelpText::scriptCommands)
        text += helpLines("  " + std::string(command.term), command.description, 38);
    return text;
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
    if (!options->isHeadless()) {
        if (auto reason = SDLDisplayCheck::reasonForNoDisplay()) {
            errors << "kestrova: no display to open a window on (" << *reason << "); to run without one, drive it headless under a script: "
                      "kestrova --headless --script FILE (\"-\" reads standard input; --help lists the commands)\n";
            status = noDisplayStatus;
            return nullptr;
        }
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

/*
 * Turns the command line into one of three outcomes: a headless backend, a desktop window, or no
 * backend and an exit status. Registration happens during static initialisation; after that,
 * create parses the options and works through them in a fixed order: help and version first, then
 * the display check, calibration, language and documents folder, and last the backend itself. The
 * language and the documents folder are process-wide settings, so they are in place before a
 * backend exists. The help text is built from the tables in BackendHelpText and ends with the
 * density currently in force.
 */
#include "Platform/Backends/BackendFactory.h"

#include "Platform/Backends/BackendHelpText.h"
#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Backends/SDLBackend.h"
#include "Platform/Backends/SDLCalibration.h"
#include "Platform/Backends/SDLDisplayCheck.h"
#include "Platform/Backends/ScriptDriver.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

// Linked whole into every program that links Backends, so that this runs before main.
const bool installed = (UIBackendSetFactory(&BackendFactory::create), true);

// The window follows the desktop's language; a headless run shows English unless told, so that a
// script, which taps texts by name, does the same whatever the machine's locale.
bool chooseLanguage(const BackendOptions& options, std::ostream& errors)
{
    // No --language leaves the choice to the kind of run: an empty preference list when headless,
    // the environment's languages for a window. This path cannot fail.
    if (options.language().empty()) {
        NSLocale::setPreferredLanguages(options.isHeadless() ? std::vector<std::string>()
                                                             : NSLocale::languagesFromEnvironment([](const char* name) { return std::getenv(name); }));
        return true;
    }
    std::vector<std::string> available = NSBundle::mainBundle().localizations();
    // Only the language code is compared with the bundle's localizations, so a tag with a region
    // such as pt-BR needs no localization of its own; the full tag is still what gets set as
    // preferred below.
    if (std::find(available.begin(), available.end(), NSLocale(options.language()).languageCode()) == available.end()) {
        std::string names;
        for (const std::string& name : available)
            names += (names.empty() ? "" : ", ") + name;
        errors << "kestrova: --language " << options.language() << " is not one of Kestrova's languages (" << names
               << ") (kestrova --help lists the options)\n";
        // The preferred languages stay untouched here, and create turns false into the script
        // error status.
        return false;
    }
    NSLocale::setPreferredLanguages({ options.language() });
    return true;
}

// `text` after `lead` (padded to `column`), broken at blanks into lines of at most 100
// characters, each further line indented to `column`.
std::string helpLines(const std::string& lead, const std::string& text, std::size_t column)
{
    constexpr std::size_t lineWidth = 100;
    std::string lines;
    std::string line = lead;
    // A lead that already reaches the column still gets one blank, so it never runs into the text.
    // "Keys:" with column 0 relies on this: its text starts after one blank and further lines
    // start at the left edge.
    line.append(line.size() < column ? column - line.size() : 1, ' ');
    // The length before any word is on the line; comparing with it tells whether a word needs a
    // blank before it and whether breaking would help.
    std::size_t start = line.size();
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        // The 1 counts the joining blank: at 95 characters a word of 4 still fits (95 + 1 + 4 =
        // 100), one of 5 goes to the next line. A word too long for any line is placed alone
        // rather than broken, since an empty line is never wrapped.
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

// Takes the density as an argument instead of looking it up, so the wording depends on nothing but
// its parameters. Every origin except None must come with a ppi value, because those cases
// dereference it; DisplayDensity::inForce keeps that pairing.
std::string BackendFactory::densityReport(const DisplayDensity::InForce& density, const std::string& calibrationPath)
{
    std::string text;
    switch (density.origin) {
    case DisplayDensity::Origin::Option:
        text = NSString::stringWithFormat("Display density: %.1f ppi, given by --ppi for this run (it wins over a saved calibration).\n", static_cast<double>(*density.ppi));
        break;
    case DisplayDensity::Origin::SavedCalibration:
        text = NSString::stringWithFormat("Display density: %.1f ppi, from the calibration saved in %@\n(--ppi N overrides it for one run).\n",
            static_cast<double>(*density.ppi), calibrationPath);
        break;
    case DisplayDensity::Origin::DisplayReport:
        text = NSString::stringWithFormat("Display density: %.1f ppi, as the display reports it (kestrova --calibrate measures it\nagainst a bank card and saves the figure in %@).\n",
            static_cast<double>(*density.ppi), calibrationPath);
        break;
    case DisplayDensity::Origin::None:
        text = NSString::stringWithFormat("Display density: unknown (no --ppi, no saved calibration, and the display reports none that can be\n"
                                          "believed), so the eye chart cannot say at which distance its letters have their true size and\n"
                                          "shows \"Calibrate for true size\": run kestrova --calibrate once; it saves the density in\n%@.\n",
            calibrationPath);
        break;
    }
    return text + "The eye chart's bar shows the distance at which its letters have their true size; a headless run\n"
                  "takes the density from --ppi only.\n";
}

std::string BackendFactory::densityReport(const BackendOptions& options)
{
    std::optional<float> saved = DisplayDensity::savedCalibration();
    std::optional<float> reported;
    // The display is asked only when neither the option nor a saved figure exists, since either
    // would win over its answer. Help thus starts SDL's video only when needed, and if that fails
    // the density is reported as unknown instead of help failing.
    if (!options.ppi() && !saved && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        reported = SDLWindow::reportedDensity();
        // Balances the successful SDL_InitSubSystem above; SDL counts these calls per subsystem,
        // so video already in use elsewhere stays up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return densityReport(DisplayDensity::inForce(options.ppi(), saved, reported), DisplayDensity::calibrationFilePath());
}

std::string BackendFactory::help()
{
    std::string text = "\nOptions:\n";
    // Column 19 leaves two blanks after the longest option term: "  --language CODE" takes 17
    // characters. A longer term needs a larger column to keep the descriptions aligned.
    for (const BackendHelpEntry& option : BackendHelpText::options)
        text += helpLines("  " + std::string(option.term), option.description, 19);
    text += "\n" + helpLines("Keys:", BackendHelpText::keys, 0) + "\n" + BackendHelpText::scriptIntroduction + "\n";
    // Column 38 is set by the drag command, whose indented term takes 36 characters.
    for (const BackendHelpEntry& command : BackendHelpText::scriptCommands)
        text += helpLines("  " + std::string(command.term), command.description, 38);
    return text;
}

int BackendFactory::saveCalibration(float ppi, std::ostream& output, std::ostream& errors)
{
    std::string path = DisplayDensity::calibrationFilePath();
    // A failed save returns 1, and the message repeats the measured figure as a --ppi option so
    // that the measurement is not lost.
    if (!UIScreenCalibration::save(path, ppi)) {
        errors << "kestrova: cannot save the calibration in " << path << "; give the density with "
               << NSString::stringWithFormat("--ppi %.1f", static_cast<double>(ppi)) << " instead\n";
        return 1;
    }
    output << NSString::stringWithFormat("kestrova: %.1f ppi saved in %@; every later start uses it (--ppi N overrides it for one run)\n",
        static_cast<double>(ppi), path);
    return 0;
}

std::unique_ptr<UIBackend> BackendFactory::create(int argc, char** argv, int& status)
{
    return create(argc, argv, status, std::cout, std::cerr);
}

// Every path that returns null sets status first, and the caller can exit with it. When a backend
// is returned, status keeps the value the caller gave it.
std::unique_ptr<UIBackend> BackendFactory::create(int argc, char** argv, int& status, std::ostream& output, std::ostream& errors)
{
    (void)installed;
    auto options = BackendOptions::parse(argc, argv);
    if (!options) {
        errors << "kestrova: " << options.error() << " (kestrova --help lists the options)\n";
        status = ScriptDriver::scriptErrorStatus;
        return nullptr;
    }
    // Answered before the display check, so help and version also work on a machine without a
    // display. Help wins when both are given.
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
    // A headless run skips this probe altogether. Calibration does not, as it needs a window too.
    if (!options->isHeadless()) {
        if (auto display = SDLDisplayCheck::findDisplay(); !display) {
            errors << "kestrova: no display to open a window on (" << display.error() << "); to run without one, drive it headless under a script: "
                      "kestrova --headless --script FILE (\"-\" reads standard input; --help lists the commands)\n";
            status = noDisplayStatus;
            return nullptr;
        }
    }
    if (options->wantsCalibration()) {
        errors << "kestrova: hold a bank card against the screen at the green rectangle's top left corner and make the\n"
                  "rectangle as wide as the card: Right or Up widens it, Left or Down narrows it (Shift: ten pixels),\n"
                  "or drag its right edge. Enter accepts and saves the density; Escape gives up.\n";
        auto ppi = SDLCalibration::run(DisplayDensity::savedCalibration());
        // The result has three outcomes: an error when no window could be opened, an empty
        // optional when no density was accepted, and a density to save. The first two both give
        // status 1, and only the error adds a message below.
        status = ppi && *ppi ? saveCalibration(**ppi, output, errors) : 1;
        if (!ppi)
            errors << "kestrova: cannot open a window to calibrate in: " << ppi.error() << "\n";
        return nullptr;
    }
    if (!chooseLanguage(*options, errors)) {
        status = ScriptDriver::scriptErrorStatus;
        return nullptr;
    }
    if (!options->documentsPath().empty()) {
        std::error_code ignored;
        // A relative DIR is resolved against the current directory now, so a later change of
        // directory cannot move the folder. This overload reports through the error code instead
        // of throwing.
        NSSetDocumentDirectory(std::filesystem::absolute(options->documentsPath(), ignored).string());
    }
    if (options->isHeadless()) {
        // HeadlessBackend::create has already written the reason to errors when it returns null,
        // so only the status is added here.
        auto backend = HeadlessBackend::create(*options, output, errors);
        if (!backend)
            status = ScriptDriver::scriptErrorStatus;
        return backend;
    }
    auto backend = SDLBackend::create(*options);
    // Opening the window can still fail after a display was found; this gives status 1, where a
    // missing display gives noDisplayStatus.
    if (!backend) {
        errors << "kestrova: cannot open a window (" << backend.error() << "). Without a display, run it headless\n"
                  "under a script: kestrova --headless --script FILE (\"-\" reads standard input; --help lists the commands)\n";
        status = 1;
        return nullptr;
    }
    // The pointer has a single owner, so it has to be moved out of the result, not copied.
    return std::move(*backend);
}

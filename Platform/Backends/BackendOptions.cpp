/*
 * Parses the command line in two stages. The loop checks each argument by itself and stores its
 * value, stopping at the first mistake with a message that names it; the checks after the loop
 * reject combinations that do not belong together. Options may come in any order, and a repeated
 * one keeps its last value. Success therefore means that numbers are in range and that a script
 * path is present exactly when the run is headless, except when help or version was asked for.
 */
#include "Platform/Backends/BackendOptions.h"

#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Foundation/NSLocale.h"

#include <charconv>

namespace {

// From the 480 points the layouts are drawn for to well past the tallest phone's shape.
constexpr int minimumScreenHeight = 480;
// Both limits are inclusive, and the error message for --height spells them out.
constexpr int maximumScreenHeight = 1600;

// The whole value has to be used up: "3x" stops at the x and is refused, as are an empty value, a
// leading blank or plus sign, and a number too large for an int. The decimal point does not depend
// on the locale.
bool parseWholeNumber(const std::string& value, int& number)
{
    auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
    return status == std::errc() && end == value.data() + value.size();
}

bool parseNumber(const std::string& value, float& number)
{
    auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
    return status == std::errc() && end == value.data() + value.size();
}

} // namespace

NSResult<BackendOptions> BackendOptions::parse(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return parse(arguments);
}

NSResult<BackendOptions> BackendOptions::parse(const std::vector<std::string>& arguments)
{
    BackendOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.m_headless = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.m_help = true;
            continue;
        }
        if (argument == "--version") {
            options.m_version = true;
            continue;
        }
        if (argument == "--calibrate") {
            options.m_calibrate = true;
            continue;
        }
        // Unknown names are refused before a value is looked for. This also lets the last else of
        // the chain below stand for --script without testing it; a new option with a value has to
        // be added in both places.
        if (argument != "--scale" && argument != "--ppi" && argument != "--documents" && argument != "--script"
            && argument != "--height" && argument != "--language")
            return NSResult<BackendOptions>::failure("unknown argument \"" + argument + "\"");
        // Refusing empty values lets an empty path or language mean "not given" everywhere else.
        if (i + 1 == arguments.size() || arguments[i + 1].empty())
            return NSResult<BackendOptions>::failure(argument + " needs a value");
        // Steps over the value so that the loop does not read it as an option. Whatever follows is
        // taken, even if it starts with dashes.
        const std::string& value = arguments[++i];
        if (argument == "--scale") {
            // Whole pixels per point keep every letter of the eye chart on the pixel grid.
            int scale = 0;
            if (!parseWholeNumber(value, scale) || scale < 1 || scale > largestScale)
                return NSResult<BackendOptions>::failure("--scale takes a whole number of pixels per point from 1 to 8, such as 1, 2 or 3, not \"" + value + "\"");
            options.m_scale = static_cast<float>(scale);
        } else if (argument == "--ppi") {
            float ppi = 0;
            // Written as a negated range so that "nan", which from_chars accepts, is refused:
            // every comparison with NaN is false.
            if (!parseNumber(value, ppi) || !(ppi >= DisplayDensity::minimumPPI && ppi <= DisplayDensity::maximumPPI))
                return NSResult<BackendOptions>::failure("--ppi takes the display's pixels per inch, a number from 50 to 1000 such as 96 or 109.5 (--calibrate measures it), not \"" + value + "\"");
            options.m_ppi = ppi;
        } else if (argument == "--height") {
            int height = 0;
            if (!parseWholeNumber(value, height) || height < minimumScreenHeight || height > maximumScreenHeight)
                return NSResult<BackendOptions>::failure("--height takes the screen's height in points, a whole number from 480 to 1600 such as 692, not \"" + value + "\"");
            options.m_screenHeight = static_cast<float>(height);
        } else if (argument == "--language") {
            options.m_language = NSLocale::tagFromLocaleName(value);
            // A tag whose length differs from the value's means that the value was not taken over
            // whole, so it is refused rather than used in part.
            if (options.m_language.empty() || options.m_language.size() != value.size())
                return NSResult<BackendOptions>::failure("--language takes a language code such as de, fr, es, pt or en, with a region if wanted (pt-BR), not \"" + value + "\"");
        } else if (argument == "--documents")
            options.m_documentsPath = value;
        else
            options.m_scriptPath = value;
    }
    // Help and version skip the combination checks, so --headless --help works without a script. A
    // bad value has already failed in the loop.
    if (options.m_help || options.m_version)
        return options;
    if (options.m_calibrate && (options.m_headless || options.m_scale || options.m_ppi || !options.m_scriptPath.empty() || !options.m_language.empty()
            || options.m_screenHeight > static_cast<float>(minimumScreenHeight)))
        return NSResult<BackendOptions>::failure("--calibrate takes no other option: it measures the display in a window of its own");
    // This check and the next make --headless and --script require each other, so the headless
    // backend can count on a path.
    if (options.m_headless && options.m_scriptPath.empty())
        return NSResult<BackendOptions>::failure("--headless needs --script FILE (\"-\" reads standard input)");
    if (!options.m_headless && !options.m_scriptPath.empty())
        return NSResult<BackendOptions>::failure("--script needs --headless");
    return options;
}

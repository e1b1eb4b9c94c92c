/*
 * Settles which density figure is used and where a calibration is kept. inForce picks the first
 * figure present and records its origin; it checks no ranges, so a display's figure should pass
 * through plausibleReported first.
 */
#include "Platform/Backends/DisplayDensity.h"

#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

#include <cmath>
#include <cstdlib>

DisplayDensity::InForce DisplayDensity::inForce(std::optional<float> option, std::optional<float> saved, std::optional<float> reported)
{
    if (option)
        return { option, Origin::Option };
    if (saved)
        return { saved, Origin::SavedCalibration };
    if (reported)
        return { reported, Origin::DisplayReport };
    return {};
}

std::string DisplayDensity::calibrationFilePath()
{
    // Unset, empty and relative values all lead to the default, ~/.config.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // Relative values are ignored, as the base-directory convention asks.
    std::string base = configHome && configHome[0] == '/'
        ? std::string(configHome)
        : NSString::stringByAppendingPathComponent(NSHomeDirectory(), ".config");
    return NSString::stringByAppendingPathComponent(NSString::stringByAppendingPathComponent(base, "kestrova"), calibrationFileName);
}

std::optional<float> DisplayDensity::savedCalibration()
{
    return UIScreenCalibration::load(calibrationFilePath());
}

std::optional<float> DisplayDensity::plausibleReported(float ppi)
{
    constexpr float lowestReal = 80;
    constexpr float highestReal = 700;
    // The negated test also refuses NaN.
    if (!(ppi >= lowestReal && ppi <= highestReal))
        return std::nullopt;
    for (float placeholder : { 72.0f, 96.0f }) {
        // The tolerance absorbs rounding in the reported figure: 96.3 counts as the placeholder
        // 96, while 97 is believed.
        if (std::fabs(ppi - placeholder) < 0.5f)
            return std::nullopt;
    }
    return ppi;
}

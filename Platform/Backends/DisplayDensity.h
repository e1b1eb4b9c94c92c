#pragma once

#include "Platform/UIKit/UIScreenCalibration.h"

#include <optional>
#include <string>

// The display's density, in device pixels per inch, and where the figure in force comes from: the
// --ppi option wins for one run, then the calibration saved by --calibrate, then what the display
// reports when that can be believed.
class DisplayDensity {
public:
    static constexpr float minimumPPI = UIScreenCalibration::minimumPPI;
    static constexpr float maximumPPI = UIScreenCalibration::maximumPPI;
    static constexpr float cardWidthMillimetres = UIScreenCalibration::cardWidthMillimetres;
    static constexpr float cardHeightMillimetres = UIScreenCalibration::cardHeightMillimetres;
    static constexpr float millimetresPerInch = UIScreenCalibration::millimetresPerInch;
    static constexpr const char* calibrationFileName = "display.plist";

    enum class Origin { Option, SavedCalibration, DisplayReport, None };
    struct InForce {
        std::optional<float> ppi;
        Origin origin { Origin::None };
    };
    static InForce inForce(std::optional<float> option, std::optional<float> saved, std::optional<float> reported);

    // $XDG_CONFIG_HOME/kestrova/display.plist, by default ~/.config/kestrova/display.plist.
    static std::string calibrationFilePath();
    // Nothing when the file is missing, empty or garbage.
    static std::optional<float> savedCalibration();

    // The density at which a rectangle `pixels` wide matches the card's width.
    static float ppiForCardWidth(float pixels) { return pixels * millimetresPerInch / cardWidthMillimetres; }
    static float cardWidthInPixels(float ppi) { return ppi * cardWidthMillimetres / millimetresPerInch; }

    // What a display reports, when it can be believed: within the range of real screens, and
    // not one of the placeholders (72, 96) that desktops report when they do not know.
    static std::optional<float> plausibleReported(float ppi);
};

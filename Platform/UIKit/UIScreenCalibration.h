#pragma once

#include <optional>
#include <string>

// A display's measured density kept in a small property-list file (key "pixelsPerInch"), so that
// a calibration made once serves every later start: the desktop keeps it in its settings folder,
// a browser page in its documents folder.
class UIScreenCalibration {
public:
    static constexpr const char* pixelsPerInchKey = "pixelsPerInch";
    // The densities of real displays; anything outside is taken as no calibration.
    static constexpr float minimumPPI = 50;
    static constexpr float maximumPPI = 1000;
    // A bank card (ISO/IEC 7810 ID-1), the length a person has at hand to measure a display with.
    static constexpr float cardWidthMillimetres = 85.60f;
    static constexpr float cardHeightMillimetres = 53.98f;
    static constexpr float millimetresPerInch = 25.4f;

    static bool isPlausible(float ppi) { return ppi >= minimumPPI && ppi <= maximumPPI; }
    // Nothing when the file is missing, empty, not a dictionary or holds no plausible density.
    static std::optional<float> load(const std::string& path);
    // Writes the file atomically, creating its folder; false when it cannot be written.
    static bool save(const std::string& path, float ppi);
};

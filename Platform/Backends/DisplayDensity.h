#pragma once

#include <optional>

// The phone's screen has 163 points to the inch. A display with `ppi` pixels per inch shows
// the screen at its true size, and the eye chart's letters at the size its distances assume,
// at ppi / 163 pixels per point.
class DisplayDensity {
public:
    static constexpr float pointsPerInch = 163;
    static constexpr float minimumPPI = 50;
    static constexpr float maximumPPI = 1000;
    // A bank card (ISO/IEC 7810 ID-1) is 85.60 mm wide and 53.98 mm high.
    static constexpr float cardWidthMillimetres = 85.60f;
    static constexpr float cardHeightMillimetres = 53.98f;
    static constexpr float millimetresPerInch = 25.4f;

    static float scaleForPPI(float ppi) { return ppi / pointsPerInch; }
    // How tall something `points` high in the screen appears on a display of `ppi` pixels per
    // inch when the window has `pixelsPerPoint`.
    static float inchesOnDisplay(float points, float pixelsPerPoint, float ppi) { return points * pixelsPerPoint / ppi; }
    // The density at which a rectangle `pixels` wide matches the card's width.
    static float ppiForCardWidth(float pixels) { return pixels * millimetresPerInch / cardWidthMillimetres; }
    static float cardWidthInPixels(float ppi) { return ppi * cardWidthMillimetres / millimetresPerInch; }

    // What a display reports, when it can be believed: within the range of real screens, and
    // not one of the placeholders (72, 96) that desktops report when they do not know.
    static std::optional<float> plausibleReported(float ppi);
};

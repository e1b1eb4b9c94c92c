#pragma once

#include <optional>

namespace acuity {

// How a display with `pixelsPerPoint` device pixels per point and, when known, `pixelsPerInch`
// device pixels per inch shows the chart's letters: the distance at which a letter has its true
// angular size, whether a letter of a given size can be drawn at all, and the whole-pixel size it
// is drawn at.
//
// The chart is designed so that a 20/20 letter is 5 points high with 1-point strokes, and a
// 20/D letter D / 4 points; any line at MAR m (in minutes of arc) is 5 m points high. The true
// distance is where 5 points subtend 5 minutes of arc.
class OptotypeDisplay {
public:
    static constexpr double twentyTwentyPoints = 5;
    static constexpr double twentyTwentyMinutesOfArc = 5;
    // Fewer pixels than one per stroke cannot draw a 5 x 5 letter.
    static constexpr double smallestDrawablePixels = 5;
    // A drawn letter may differ from its nominal size by this share (ISO 10938, after ISO 8596).
    static constexpr double sizeTolerance = 0.05;
    static constexpr double centimetresPerInch = 2.54;

    OptotypeDisplay(double pixelsPerPoint, std::optional<double> pixelsPerInch);

    double pixelsPerPoint() const { return m_pixelsPerPoint; }
    std::optional<double> pixelsPerInch() const { return m_pixelsPerInch; }

    // Where a 20/20 letter subtends 5 minutes of arc: 5 x 2.54 x scale / ppi / tan(5') cm.
    // Nothing while the density is unknown.
    std::optional<double> trueDistanceInches() const;
    std::optional<double> trueDistanceCentimetres() const;
    // The same, rounded to whole inches and whole centimetres, as a person reads it off.
    struct WholeDistance {
        int inches;
        int centimetres;
    };
    std::optional<WholeDistance> roundedTrueDistance() const;

    // A letter `points` high comes out at least 5 device pixels high.
    bool canDraw(double points) const;
    // The height in device pixels a letter `points` high is drawn at: the nearest whole number of
    // pixels (the even one of two as near) when that lies within the tolerance, else the nominal size.
    double drawnPixels(double points) const;

    // The height in points of the letters of the 20/denominator line, and of a line at logMAR.
    static double pointsForSnellenDenominator(int denominator);
    static double pointsForLogMAR(double logMAR);

private:
    double m_pixelsPerPoint;
    std::optional<double> m_pixelsPerInch;
};

}

#pragma once

#include <optional>

// How the main screen shows the check-up's letters: whether they can be true to size (the
// display's density is known), at what distance, and which is the smallest line it can draw.
class CheckupDisplay {
public:
    static CheckupDisplay current();
    CheckupDisplay(double pixelsPerPoint, std::optional<double> pixelsPerInch);

    bool isTrueToSize() const { return m_pixelsPerInch.has_value(); }
    // Where a letter of logMAR 0, 5 points high, subtends 5 minutes of arc; nothing while the
    // density is unknown.
    std::optional<int> trueDistanceCentimetres() const;
    std::optional<int> trueDistanceInches() const;
    // The smallest line whose letters come out at least 5 device pixels high, one per stroke.
    double smallestLogMAR() const;
    // The height in points a letter of `logMAR` is drawn at: whole device pixels where that stays
    // within 5 % of the true size.
    double drawnPoints(double logMAR) const;
    double pixelsPerPoint() const { return m_pixelsPerPoint; }

    static double pointsForLogMAR(double logMAR);

private:
    double m_pixelsPerPoint;
    std::optional<double> m_pixelsPerInch;
};

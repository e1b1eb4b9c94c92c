#pragma once

#include "VisionScience/arrangement/ErrorScores.h"

// The axis of the polar error plot: where round the colour circle the errors lie. A deficiency
// confuses colours on two opposite sides of the circle, so its errors gather about one line through
// the centre. Each block's error weighs its hue direction, taken twice round so that opposite hues
// count for the same axis.
namespace vision::arrangement {

struct PolarErrorAxis {
    // The axis's hue angle in degrees, in [0, 180); the same axis runs on through angle + 180.
    double angle { 0 };
    // How closely the errors keep to the axis: 1 when every error lies on it, near 0 for errors
    // all round the circle, 0 without errors.
    double polarisation { 0 };
    bool operator==(const PolarErrorAxis&) const = default;
};

PolarErrorAxis polarErrorAxis(const BlockErrors&);

}

#pragma once

#include <string_view>
#include <vector>

namespace acuity {

// One step of a letter's outline: a move, a straight line or a cubic curve to (x, y), or the
// closing of the current contour. Curves have their two control points in (x1, y1) and (x2, y2).
struct OutlineStep {
    enum class Kind { Move, Line, Curve, Close };
    Kind kind;
    double x1 { 0 };
    double y1 { 0 };
    double x2 { 0 };
    double y2 { 0 };
    double x { 0 };
    double y { 0 };
};

// The outlines of the ten Sloan letters in their 5 x 5 cell of stroke units (y downwards), with
// strokes one unit wide, as the generator's pictures and the application's drawn letters both
// replay them. Solid pieces run clockwise and counters anticlockwise, so that one fill with the
// non-zero winding rule draws a letter without seams. Arcs are cubic curves of at most a quarter
// turn each, closer to the circle than a hundredth of a stroke.
class SloanLetterOutline {
public:
    // Empty for a character that is not a Sloan letter.
    static const std::vector<OutlineStep>& steps(char letter);
};

}

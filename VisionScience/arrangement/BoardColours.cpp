/*
 * Makes the board's colours by interpolating each row between its two end colours in encoded sRGB,
 * then carries the float result through linear light to CIELAB and its hue angle. Each function
 * builds on the one before, so the analysis measures the narrowed colours and not the
 * double-precision run.
 */
#include "VisionScience/arrangement/BoardColours.h"

#include "VisionScience/colour/Cielab.h"
#include "VisionScience/colour/SrgbTransfer.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace vision::arrangement {

namespace {

struct RowEnd {
    double red;
    double green;
    double blue;
};

// A row's last colour is the next row's first; the last row ends near, not at, the first row's
// start.
constexpr RowEnd rowEnds[rowCount][2] = {
    { { 0.659, 0.459, 0.451 }, { 0.553, 0.549, 0.298 } },
    { { 0.553, 0.549, 0.298 }, { 0.353, 0.588, 0.529 } },
    { { 0.353, 0.588, 0.529 }, { 0.506, 0.525, 0.639 } },
    { { 0.506, 0.525, 0.639 }, { 0.663, 0.459, 0.469 } },
};

float step(double start, double end, int colourIndex)
{
    // Index 0 gives the start exactly. Red in row 0 at index 3 is (0.553 - 0.659) * 3 / 9 + 0.659,
    // about 0.6237.
    return static_cast<float>((end - start) * colourIndex / lastColourIndex + start);
}

}

BoardColour boardColour(int row, int colourIndex)
{
    assert(row >= 0 && row < rowCount && colourIndex >= 0 && colourIndex <= lastColourIndex);
    const RowEnd& start = rowEnds[row][0];
    const RowEnd& end = rowEnds[row][1];
    return { step(start.red, end.red, colourIndex), step(start.green, end.green, colourIndex), step(start.blue, end.blue, colourIndex) };
}

content::colour::LinearRgb boardColourLinear(int row, int colourIndex)
{
    using content::colour::decodeSrgb;
    BoardColour colour = boardColour(row, colourIndex);
    return { decodeSrgb(colour.red), decodeSrgb(colour.green), decodeSrgb(colour.blue) };
}

content::colour::Lab boardColourLab(int row, int colourIndex)
{
    return content::colour::labFromLinearRgb(boardColourLinear(row, colourIndex));
}

double boardColourHue(int row, int colourIndex)
{
    content::colour::Lab lab = boardColourLab(row, colourIndex);
    double hue = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees, so an angle of -30 becomes 330.
    return hue < 0 ? hue + 360 : hue;
}

}

#pragma once

#include "VisionScience/colour/ColourTypes.h"

#include <array>

// The colour ordering board's 40 colours: four rows of ten, each row a run in even steps between
// two end colours, and the rows together going once round the hue circle.
namespace vision::arrangement {

inline constexpr int rowCount = 4;
inline constexpr int slotCount = 10;
inline constexpr int firstMovableSlot = 1;
inline constexpr int lastMovableSlot = 8;
inline constexpr int movableCount = lastMovableSlot - firstMovableSlot + 1;
inline constexpr int lastColourIndex = slotCount - 1;

// Gamma-encoded sRGB components in [0, 1], in single precision as the screen gets them.
struct BoardColour {
    float red { 0 };
    float green { 0 };
    float blue { 0 };
};

// Colour index 0 to 9 of a row, worked in double precision in a fixed order and then narrowed,
// so that every platform makes the same colours.
BoardColour boardColour(int row, int colourIndex);

// The same colour in CIELAB, as the analysis of an arrangement measures it.
content::colour::Lab boardColourLab(int row, int colourIndex);
content::colour::LinearRgb boardColourLinear(int row, int colourIndex);
// Its CIELAB hue angle in degrees, 0 to 360 from +a* towards +b*; the rows go once round the circle.
double boardColourHue(int row, int colourIndex);

}

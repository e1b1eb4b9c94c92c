/*
 * Supplies the figures for the plates, as skeletons of lines and arcs or as fixed patterns of
 * seven bytes for a digit. digitSkeleton builds one digit in a unit box, and numberSkeleton scales
 * the digits and sets them side by side, centred on the origin. shapeSkeleton builds its shapes
 * around the origin directly. Angles are in degrees, and since y points down, growing angles turn
 * clockwise.
 */
#include "content/plates/Glyphs.h"

#include "Platform/Foundation/NSAssertionHandler.h"

#include <cmath>
#include <numbers>

namespace content::plates {

namespace {

// Digits in a box 0.6 wide and 1 high, y pointing down.
constexpr double digitWidth = 0.6;
constexpr double digitSpacing = 0.22;
// The loops are shared by 3, 6, 8 and 9, so a 3 lies exactly on part of an 8. The upper one spans
// y from 0 to 0.5 and the lower from 0.46 to 1, so they overlap slightly.
constexpr PlatePoint upperLoop { 0.3, 0.25 };
constexpr PlatePoint lowerLoop { 0.3, 0.73 };
constexpr double upperRadiusX = 0.22;
constexpr double upperRadiusY = 0.25;
constexpr double lowerRadius = 0.27;

Skeleton digitSkeleton(char digit)
{
    Skeleton s;
    switch (digit) {
    case '0':
        s.addArc({ 0.3, 0.5 }, 0.28, 0.5, 0, 360);
        break;
    case '1':
        s.addLine({ 0.32, 0 }, { 0.32, 1 });
        s.addLine({ 0.1, 0.2 }, { 0.32, 0 });
        break;
    case '2':
        s.addArc({ 0.3, 0.28 }, 0.27, 0.28, -180, 25);
        // The first point repeats the end of the arc at 25 degrees, about (0.545, 0.398), so the
        // diagonal joins the bowl without a break. Change the arc and this point together.
        s.addPolyline({ { 0.3 + 0.27 * std::cos(25 * std::numbers::pi / 180), 0.28 + 0.28 * std::sin(25 * std::numbers::pi / 180) }, { 0.02, 1 }, { 0.6, 1 } });
        break;
    case '3':
        // Open wide on the left, so that on a transformation plate the rest of the 8 is
        // a good third of the figure.
        s.addArc(upperLoop, upperRadiusX, upperRadiusY, -125, 90);
        s.addArc(lowerLoop, lowerRadius, lowerRadius, -90, 125);
        break;
    case '4':
        s.addPolyline({ { 0.45, 1 }, { 0.45, 0 }, { 0, 0.68 }, { 0.6, 0.68 } });
        break;
    case '5':
        s.addPolyline({ { 0.56, 0 }, { 0.1, 0 }, { 0.06, 0.46 } });
        s.addArc({ 0.3, 0.7 }, 0.28, 0.3, -145, 150);
        break;
    case '6':
        // Runs backwards, over the top and down the left side, to end at the bottom of the upper
        // loop, where the lower loop begins.
        s.addArc(upperLoop, upperRadiusX, upperRadiusY, -40, -270);
        s.addArc(lowerLoop, lowerRadius, lowerRadius, 0, 360);
        break;
    case '7':
        s.addPolyline({ { 0, 0 }, { 0.6, 0 }, { 0.22, 1 } });
        break;
    case '8':
        s.addArc(upperLoop, upperRadiusX, upperRadiusY, 0, 360);
        s.addArc(lowerLoop, lowerRadius, lowerRadius, 0, 360);
        break;
    case '9':
        s.addArc(upperLoop, upperRadiusX, upperRadiusY, 0, 360);
        s.addArc(lowerLoop, lowerRadius, lowerRadius, -90, 120);
        break;
    default:
        NSAssertionFailure("digitSkeleton", "no skeleton for the digit '%c'", digit);
    }
    return s;
}

}

Skeleton numberSkeleton(const std::string& digits, double height)
{
    double count = static_cast<double>(digits.size());
    // In units of the height: two digits are 0.6 + 0.22 + 0.6 = 1.42 wide, so their left edges
    // fall at -0.71 and 0.11.
    double width = count * digitWidth + (count - 1) * digitSpacing;
    Skeleton number;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space draws nothing but keeps its place, so the other digits stay where they would be
        // in the full number.
        if (digits[i] == ' ')
            continue;
        double left = static_cast<double>(i) * (digitWidth + digitSpacing) - width / 2;
        // `left` is still in units of the height and is scaled here, while the shift by -height /
        // 2 centres the digit vertically.
        number.append(digitSkeleton(digits[i]).transformed(height, { left * height, -height / 2 }));
    }
    return number;
}

Skeleton shapeSkeleton(PlateShape shape, double size)
{
    double h = size / 2;
    Skeleton s;
    switch (shape) {
    case PlateShape::Circle:
        s.addArc({ 0, 0 }, h, h, 0, 360);
        break;
    case PlateShape::Cross:
        s.addLine({ -h, -h }, { h, h });
        s.addLine({ -h, h }, { h, -h });
        break;
    case PlateShape::Triangle: {
        // Equilateral, its centroid on the origin.
        double side = size * 1.1;
        double height = side * std::sqrt(3.0) / 2;
        // The first corner is repeated to close the outline. For size 100 the side is 110 and the
        // height about 95.3, with the tip at y = -63.5 and the base at 31.8.
        s.addPolyline({ { 0, -2 * height / 3 }, { side / 2, height / 3 }, { -side / 2, height / 3 }, { 0, -2 * height / 3 } });
        break;
    }
    case PlateShape::Square:
        s.addPolyline({ { -h, -h }, { h, -h }, { h, h }, { -h, h }, { -h, -h } });
        break;
    }
    return s;
}

// Takes only '0' to '9'; unlike numberSkeleton it has no case for a space. The table is static, so
// the returned reference stays valid after the call.
const std::array<unsigned char, 7>& blockDigit(char digit)
{
    static const std::array<unsigned char, 7> digits[10] = {
        { 0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e },
        { 0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e },
        { 0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f },
        { 0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e },
        { 0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02 },
        { 0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e },
        { 0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e },
        { 0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 },
        { 0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e },
        { 0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c },
    };
    NSAssert(digit >= '0' && digit <= '9', "blockDigit", "no block digit for '%c'", digit);
    return digits[digit - '0'];
}

}

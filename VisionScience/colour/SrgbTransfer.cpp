/*
 * Converts between sRGB code values and linear light, with the byte and colour functions built on
 * the two scalar curves.
 */
#include "VisionScience/colour/SrgbTransfer.h"

#include <array>
#include <cmath>

namespace content::colour {

double decodeSrgb(double value)
{
    if (value <= 0.04045)
        return value / 12.92;
    return std::pow((value + 0.055) / 1.055, 2.4);
}

double encodeSrgb(double linear)
{
    if (linear <= 0.0031308)
        return 12.92 * linear;
    return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

double decodeSrgbByte(unsigned char code)
{
    // Filled on the first call and then reused, which spares a pow per channel; initialisation of
    // a static local is thread-safe.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values {};
        for (int i = 0; i < 256; ++i)
            values[static_cast<std::size_t>(i)] = decodeSrgb(i / 255.0);
        return values;
    }();
    return table[code];
}

unsigned char encodeSrgbByte(double linear)
{
    // Clamping first keeps the rounded result within 0 to 255. Linear 0.5 encodes to about 0.7354,
    // times 255 is 187.5, and gives code 188.
    double value = encodeSrgb(linear < 0 ? 0 : (linear > 1 ? 1 : linear));
    return static_cast<unsigned char>(std::lround(value * 255.0));
}

LinearRgb linearFromSrgb8(const Srgb8& code)
{
    return { decodeSrgbByte(code.r), decodeSrgbByte(code.g), decodeSrgbByte(code.b) };
}

Srgb8 srgb8FromLinear(const LinearRgb& colour)
{
    return { encodeSrgbByte(colour.r), encodeSrgbByte(colour.g), encodeSrgbByte(colour.b) };
}

}

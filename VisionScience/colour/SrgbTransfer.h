#pragma once

#include "VisionScience/colour/ColourTypes.h"

// The sRGB transfer curve (IEC 61966-2-1), both ways.
namespace content::colour {

// Code value in [0, 1] to linear light.
double decodeSrgb(double value);
// Linear light to code value; no clamping, so out-of-gamut values stay visible.
double encodeSrgb(double linear);

// 8-bit code to linear light, through a 256-entry table.
double decodeSrgbByte(unsigned char code);
// Linear light to the nearest 8-bit code; the one place where values are clamped.
unsigned char encodeSrgbByte(double linear);

LinearRgb linearFromSrgb8(const Srgb8&);
Srgb8 srgb8FromLinear(const LinearRgb&);

}

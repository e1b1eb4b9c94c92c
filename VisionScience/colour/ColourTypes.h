#pragma once

// Plain colour values for the generator's colour science. Doubles throughout;
// linear RGB is nominally in [0, 1] but may leave it in intermediate results.
namespace content::colour {

// Linear-light sRGB (D65), also used for differences between colours.
struct LinearRgb {
    double r { 0 };
    double g { 0 };
    double b { 0 };
};

inline LinearRgb operator+(const LinearRgb& a, const LinearRgb& c) { return { a.r + c.r, a.g + c.g, a.b + c.b }; }
inline LinearRgb operator-(const LinearRgb& a, const LinearRgb& c) { return { a.r - c.r, a.g - c.g, a.b - c.b }; }
inline LinearRgb operator*(double k, const LinearRgb& a) { return { k * a.r, k * a.g, k * a.b }; }
inline double dot(const LinearRgb& a, const LinearRgb& c) { return a.r * c.r + a.g * c.g + a.b * c.b; }
inline LinearRgb cross(const LinearRgb& a, const LinearRgb& c)
{
    return { a.g * c.b - a.b * c.g, a.b * c.r - a.r * c.b, a.r * c.g - a.g * c.r };
}
inline double maxChannel(const LinearRgb& a) { return a.r > a.g ? (a.r > a.b ? a.r : a.b) : (a.g > a.b ? a.g : a.b); }
inline double minChannel(const LinearRgb& a) { return a.r < a.g ? (a.r < a.b ? a.r : a.b) : (a.g < a.b ? a.g : a.b); }

struct Xyz {
    double x { 0 };
    double y { 0 };
    double z { 0 };
};

struct Lab {
    double l { 0 };
    double a { 0 };
    double b { 0 };
};

// CIE 1931 chromaticity.
struct Chromaticity {
    double x { 0 };
    double y { 0 };
};

// An 8-bit sRGB code triple, as stored in a picture.
struct Srgb8 {
    unsigned char r { 0 };
    unsigned char g { 0 };
    unsigned char b { 0 };
    bool operator==(const Srgb8&) const = default;
};

}

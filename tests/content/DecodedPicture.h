#pragma once

#include "content/ContentRows.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

// A PNG decoded back into pixels, for measuring what the generator drew.
class DecodedPicture {
public:
    explicit DecodedPicture(const content::PngBytes& png);
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    bool isValid() const;
    int width() const;
    int height() const;
    // Pixels per point recorded in the pHYs chunk; 1 without one.
    double scale() const { return m_scale; }
    std::uint32_t pixel(int x, int y) const; // premultiplied 0xAARRGGBB
    bool samePixels(const DecodedPicture& other) const;
    cairo_surface_t* surface() const { return m_surface; }
    // How far the pixel is from white, 0 (white) to 1 (black), on an opaque picture.
    double darkness(int x, int y) const;

private:
    cairo_surface_t* m_surface { nullptr };
    double m_scale { 1 };
};

// The colour type byte of the PNG's header (3 is a palette).
int pngColourType(const content::PngBytes& png);

// The pHYs chunk's pixels per metre for x and y, if the file has one.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngDensity(const content::PngBytes& png);

// The filter type leading each row of the PNG's pixel data; empty if it cannot be inflated.
std::vector<int> pngRowFilterTypes(const content::PngBytes& png);

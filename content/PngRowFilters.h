#pragma once

#include <cstddef>
#include <vector>

namespace content {

// How the rows of a picture are filtered before they are deflated: one filter for every row, or
// for each row the one whose residuals are smallest (the sum of their absolute values).
enum class PngRowFilter : unsigned char {
    None = 0,
    Sub = 1,
    Up = 2,
    Average = 3,
    Paeth = 4,
    ChosenPerRow = 0xff,
};

// The rows as the pixel data stream holds them: each row led by its filter type. `rows` holds
// `height` rows of `rowBytes` bytes each, `pixelBytes` bytes a pixel (1 for packed palettes).
std::vector<unsigned char> filterRows(const unsigned char* rows, std::size_t rowBytes, int height, int pixelBytes, PngRowFilter filter);

}

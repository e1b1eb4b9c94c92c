/*
 * Builds the filtered byte stream that PNG deflates: each row becomes a filter type byte followed
 * by its residuals. filterRows walks the rows and gives filterRow the unfiltered row above as its
 * reference. With ChosenPerRow it tries the five filters on each row and keeps the one
 * residualCost rates lowest; otherwise it writes the one filter straight into the stream.
 */
#include "content/PngRowFilters.h"

#include <algorithm>
#include <cstdlib>

namespace content {

namespace {

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up; a decoder must
// break them in the same order. Left 10, up 20 and upLeft 12 estimate 18, at distances 8, 2 and 6,
// so up is chosen.
unsigned char paethPredictor(int left, int up, int upLeft)
{
    int estimate = left + up - upLeft;
    int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<unsigned char>(left);
    return static_cast<unsigned char>(toUp <= toUpLeft ? up : upLeft);
}

// Writes one row's residuals under `filter`; `previous` is the row above (zeros above the first).
// The first pixel of a row has no left neighbours: they count as zero.
void filterRow(const unsigned char* row, const unsigned char* previous, std::size_t rowBytes, std::size_t pixelBytes,
    PngRowFilter filter, unsigned char* out)
{
    // Clamped so that a row shorter than one pixel is not overrun.
    const std::size_t first = pixelBytes < rowBytes ? pixelBytes : rowBytes;
    switch (filter) {
    case PngRowFilter::Sub:
        for (std::size_t i = 0; i < first; ++i)
            out[i] = row[i];
        // The cast wraps modulo 256, which a decoder undoes by adding modulo 256: 3 after 5 is
        // stored as 254.
        for (std::size_t i = first; i < rowBytes; ++i)
            out[i] = static_cast<unsigned char>(row[i] - row[i - pixelBytes]);
        return;
    case PngRowFilter::Up:
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = static_cast<unsigned char>(row[i] - previous[i]);
        return;
    case PngRowFilter::Average:
        for (std::size_t i = 0; i < first; ++i)
            out[i] = static_cast<unsigned char>(row[i] - previous[i] / 2);
        // The sum is taken as an int, so 200 and 100 average to 150 instead of overflowing a byte
        // first.
        for (std::size_t i = first; i < rowBytes; ++i)
            out[i] = static_cast<unsigned char>(row[i] - (row[i - pixelBytes] + previous[i]) / 2);
        return;
    case PngRowFilter::Paeth:
        // With left and upLeft both zero the predictor always comes out as the byte above, so it
        // is subtracted directly.
        for (std::size_t i = 0; i < first; ++i)
            out[i] = static_cast<unsigned char>(row[i] - previous[i]);
        for (std::size_t i = first; i < rowBytes; ++i)
            out[i] = static_cast<unsigned char>(row[i] - paethPredictor(row[i - pixelBytes], previous[i], previous[i - pixelBytes]));
        return;
    default:
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = row[i];
        return;
    }
}

// Residuals near zero, read as signed bytes, are what deflate finds most often.
std::size_t residualCost(const unsigned char* residuals, std::size_t size)
{
    std::size_t cost = 0;
    // A residual of 254 stands for -2 and costs 2; 128 costs the most, 128.
    for (std::size_t i = 0; i < size; ++i)
        cost += residuals[i] < 128 ? residuals[i] : 256 - residuals[i];
    return cost;
}

}

std::vector<unsigned char> filterRows(const unsigned char* rows, std::size_t rowBytes, int height, int pixelBytes, PngRowFilter filter)
{
    // One extra byte per row holds the filter type; a height of zero or less gives an empty
    // stream.
    std::vector<unsigned char> stream((rowBytes + 1) * static_cast<std::size_t>(height > 0 ? height : 0));
    const std::vector<unsigned char> zeros(rowBytes, 0);
    std::vector<unsigned char> trial(rowBytes), best(rowBytes);
    const auto bytesPerPixel = static_cast<std::size_t>(pixelBytes);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rows + rowBytes * y;
        const unsigned char* previous = y ? row - rowBytes : zeros.data();
        unsigned char* out = stream.data() + (rowBytes + 1) * y;
        if (filter != PngRowFilter::ChosenPerRow) {
            out[0] = static_cast<unsigned char>(filter);
            filterRow(row, previous, rowBytes, bytesPerPixel, filter, out + 1);
            continue;
        }
        // The cheapest candidate's residuals are kept rather than filtered a second time.
        std::size_t lowest = 0;
        PngRowFilter chosen = PngRowFilter::None;
        for (PngRowFilter candidate : { PngRowFilter::None, PngRowFilter::Sub, PngRowFilter::Up, PngRowFilter::Average, PngRowFilter::Paeth }) {
            filterRow(row, previous, rowBytes, bytesPerPixel, candidate, trial.data());
            std::size_t cost = residualCost(trial.data(), rowBytes);
            // None comes first and is always taken, which gives `lowest` its first real value. The
            // strict comparison then leaves ties with the earlier candidate.
            if (candidate == PngRowFilter::None || cost < lowest) {
                lowest = cost;
                chosen = candidate;
                // Swapping keeps the winner without copying; the old best left in `trial` is fully
                // overwritten by the next candidate.
                trial.swap(best);
            }
        }
        // The type byte names the filter actually used, since ChosenPerRow itself is no PNG filter
        // type.
        out[0] = static_cast<unsigned char>(chosen);
        std::copy(best.begin(), best.end(), out + 1);
    }
    return stream;
}

}

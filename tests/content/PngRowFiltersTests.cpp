/*
 * Filters synthetic pixel rows and has libpng undo the filtering, so the filters answer to an
 * independent decoder and not to a second copy of their own arithmetic. As libpng reads whole
 * files, the filtered stream is first deflated and wrapped in a minimal PNG built here chunk by
 * chunk. A second test looks only at the type byte that leads each filtered row, to see which
 * filter was chosen.
 */
#include "content/PngRowFilters.h"

#include <gtest/gtest.h>

#include <libdeflate.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using content::PngRowFilter;

// PNG stores its integers most significant byte first: a width of 23 becomes 0, 0, 0, 23.
void appendBigEndian(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts the data alone, while the checksum covers type and data, so those two are
// joined before it is taken. An empty IEND still gets a checksum over its four letters.
void appendChunk(std::vector<unsigned char>& out, const std::string& type, const std::vector<unsigned char>& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> checked(type.begin(), type.end());
    checked.insert(checked.end(), data.begin(), data.end());
    out.insert(out.end(), checked.begin(), checked.end());
    appendBigEndian(out, libdeflate_crc32(0, checked.data(), checked.size()));
}

// An 8-bit RGB or RGBA file around a filtered stream, for the reference decoder to undo.
std::vector<unsigned char> pngAround(const std::vector<unsigned char>& stream, int width, int height, int pixelBytes)
{
    std::vector<unsigned char> file = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<unsigned char> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // With the two sizes these five bytes make the 13 that IHDR must have: bit depth, colour type
    // (6 with alpha, 2 without), then the standard compression and filter methods and no
    // interlacing.
    header.insert(header.end(), { 8, static_cast<unsigned char>(pixelBytes == 4 ? 6 : 2), 0, 0, 0 });
    appendChunk(file, "IHDR", header);
    libdeflate_compressor* deflater = libdeflate_alloc_compressor(1);
    std::vector<unsigned char> compressed(libdeflate_zlib_compress_bound(deflater, stream.size()));
    // The buffer starts at the worst-case size and is cut to the length actually written, or the
    // chunk would carry stray bytes after the stream.
    compressed.resize(libdeflate_zlib_compress(deflater, stream.data(), stream.size(), compressed.data(), compressed.size()));
    libdeflate_free_compressor(deflater);
    appendChunk(file, "IDAT", compressed);
    appendChunk(file, "IEND", {});
    return file;
}

// Any failure gives an empty vector. The sample rows are never empty, so a file libpng rejects
// fails the comparison and cannot pass unnoticed.
std::vector<unsigned char> decodedByLibpng(const std::vector<unsigned char>& file, int pixelBytes)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return {};
    image.format = pixelBytes == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // A stride of 0 means rows packed without padding, the layout sampleRows builds.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}

// Smooth ramps with a little noise and a hard edge: every predictor is wrong somewhere, and
// differences wrap below zero and above 255.
std::vector<unsigned char> sampleRows(int width, int height, int pixelBytes)
{
    std::vector<unsigned char> rows;
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps by definition, so the fixed start gives the same noise on
            // every run.
            noise = noise * 1103515245u + 12345u;
            for (int c = 0; c < pixelBytes; ++c) {
                // The top three bits add 0 to 7. At width 23 the edge falls after x = 11: in the
                // first row the first channel goes from 99 to 308 before noise, and 308 is stored
                // as 52. Widths 1 and 2 never reach the edge.
                int value = x * 9 + y * 5 * (c + 1) + int(noise >> 29) + (x > width / 2 ? 200 : 0);
                rows.push_back(static_cast<unsigned char>(value));
            }
        }
    }
    return rows;
}

}

TEST(PngRowFilters, EveryFilterDecodesToTheRowsItFiltered)
{
    for (PngRowFilter filter : { PngRowFilter::None, PngRowFilter::Sub, PngRowFilter::Up, PngRowFilter::Average, PngRowFilter::Paeth, PngRowFilter::ChosenPerRow }) {
        for (int pixelBytes : { 3, 4 }) {
            // At width 1 no pixel has a left neighbour, so the filters that look left must take it
            // as zero, as they must take the row above the first.
            for (int width : { 1, 2, 23 }) {
                const int height = 9;
                std::vector<unsigned char> rows = sampleRows(width, height, pixelBytes);
                const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
                std::vector<unsigned char> stream = content::filterRows(rows.data(), rowBytes, height, pixelBytes, filter);
                // Each row gains one leading type byte: 23 pixels of 3 bytes give 70 bytes a row
                // and 630 in all.
                ASSERT_EQ(stream.size(), (rowBytes + 1) * height);
                const std::string where = "filter " + std::to_string(int(filter)) + ", " + std::to_string(pixelBytes) + " bytes a pixel, "
                    + std::to_string(width) + " wide";
                for (int y = 0; y < height; ++y) {
                    const int type = stream[(rowBytes + 1) * y];
                    if (filter == PngRowFilter::ChosenPerRow)
                        EXPECT_LE(type, 4) << where;
                    else
                        EXPECT_EQ(type, int(filter)) << where;
                }
                EXPECT_EQ(decodedByLibpng(pngAround(stream, width, height, pixelBytes), pixelBytes), rows) << where;
            }
        }
    }
}

TEST(PngRowFilters, ChoosesForEachRowTheFilterThatPredictsIt)
{
    // Rows that repeat the one above are predicted exactly from above; a ramp along the row is
    // predicted exactly from the left; a flat first row needs no filter beyond its first pixel.
    const int width = 16, height = 3, pixelBytes = 3;
    std::vector<unsigned char> rows;
    for (int x = 0; x < width * pixelBytes; ++x)
        rows.push_back(0);
    for (int x = 0; x < width * pixelBytes; ++x)
        rows.push_back(0);
    for (int x = 0; x < width; ++x)
        rows.insert(rows.end(), { static_cast<unsigned char>(100 + 3 * x), 40, 7 });
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    std::vector<unsigned char> stream = content::filterRows(rows.data(), rowBytes, height, pixelBytes, PngRowFilter::ChosenPerRow);
    EXPECT_EQ(stream[0], int(PngRowFilter::None));
    // Unfiltered and filtered from above, this row is all zeros alike, so the tie has to go to
    // None.
    EXPECT_EQ(stream[rowBytes + 1], int(PngRowFilter::None));
    // Sub leaves 100, 40, 7 and then 3, 0, 0 for each further pixel. Above a row of zeros Paeth
    // also predicts from the left and gives the same bytes, so this tie has to go to Sub.
    EXPECT_EQ(stream[2 * (rowBytes + 1)], int(PngRowFilter::Sub));
}

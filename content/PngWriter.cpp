#include "content/PngWriter.h"

#include "Platform/CoreGraphics/CGImagePNGDensity.h"

#include "content/PngRowFilters.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace content {

namespace {

constexpr std::size_t largestPalette = 256;

// Deflate's slowest and smallest setting for the file; a quick one to compare filterings by, as
// their order hardly changes between settings.
constexpr int finalLevel = 12;
constexpr int trialLevel = 1;

// One deflate setting, in the zlib wrapping the pixel data stream takes. The same input and
// setting always give the same bytes.
class Deflater {
public:
    explicit Deflater(int level)
        : m_compressor(libdeflate_alloc_compressor(level))
    {
    }
    ~Deflater() { libdeflate_free_compressor(m_compressor); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    explicit operator bool() const { return m_compressor != nullptr; }

    std::vector<unsigned char> compress(const std::vector<unsigned char>& input)
    {
        std::vector<unsigned char> output(libdeflate_zlib_compress_bound(m_compressor, input.size()));
        output.resize(libdeflate_zlib_compress(m_compressor, input.data(), input.size(), output.data(), output.size()));
        return output;
    }

private:
    libdeflate_compressor* m_compressor;
};

template<typename Bytes>
void appendBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// Length, type, data, and the checksum of type and data.
void appendChunk(std::vector<unsigned char>& out, const char (&type)[5], const std::vector<unsigned char>& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t checkedFrom = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian(out, libdeflate_crc32(0, out.data() + checkedFrom, out.size() - checkedFrom));
}

// Palette indices, one a byte, packed to `bitDepth` bits each, the first pixel in the highest
// bits; each row starts on a byte.
std::vector<unsigned char> packIndices(const std::vector<unsigned char>& indices, int width, int height, int bitDepth)
{
    if (bitDepth == 8)
        return indices;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
    const int perByte = 8 / bitDepth;
    std::vector<unsigned char> packed(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = indices.data() + static_cast<std::size_t>(width) * y;
        unsigned char* out = packed.data() + rowBytes * y;
        for (int x = 0; x < width; ++x)
            out[x / perByte] |= static_cast<unsigned char>(row[x] << (8 - bitDepth * (x % perByte + 1)));
    }
    return packed;
}

// Cairo stores premultiplied native-endian 0xAARRGGBB words; PNG wants straight RGBA bytes.
void convertRow(const unsigned char* source, unsigned char* target, int width, bool hasAlpha)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source + 4 * x, sizeof pixel);
        unsigned alpha = hasAlpha ? (pixel >> 24) & 0xff : 0xff;
        unsigned channels[3] = { (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff };
        unsigned char* out = target + (hasAlpha ? 4 : 3) * x;
        for (int c = 0; c < 3; ++c) {
            unsigned value = channels[c];
            if (alpha == 0)
                value = 0;
            else if (alpha != 0xff)
                value = (value * 0xff + alpha / 2) / alpha;
            out[c] = static_cast<unsigned char>(value > 0xff ? 0xff : value);
        }
        if (hasAlpha)
            out[3] = static_cast<unsigned char>(alpha);
    }
}

bool everyPixelOpaque(const unsigned char* data, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t all = 0xffffffffu;
        std::uint32_t pixel;
        for (int x = 0; x < width; ++x) {
            std::memcpy(&pixel, data + static_cast<std::size_t>(stride) * y + 4 * static_cast<std::size_t>(x), 4);
            all &= pixel;
        }
        if (all >> 24 != 0xff)
            return false;
    }
    return true;
}

// A picture of few colours as indices into its palette of straight RGBA colours.
struct PalettePicture {
    std::vector<std::uint32_t> colours; // 0xRRGGBBAA
    std::vector<unsigned char> indices;
    int bitDepth { 8 };
    int translucentColours { 0 };
};

std::uint32_t straightColour(const unsigned char* pixel, bool hasAlpha)
{
    return std::uint32_t(pixel[0]) << 24 | std::uint32_t(pixel[1]) << 16 | std::uint32_t(pixel[2]) << 8 | (hasAlpha ? pixel[3] : 0xffu);
}

// Answers false when the picture has more colours than a palette holds. The palette is ordered
// from the picture's own content alone, so the same picture always gives the same file.
bool makePalette(const std::vector<unsigned char>& pixels, std::size_t count, bool hasAlpha, PalettePicture& palette)
{
    const std::size_t pixelBytes = hasAlpha ? 4 : 3;
    std::unordered_map<std::uint32_t, std::size_t> uses;
    std::uint32_t previous = 0;
    std::size_t* previousUses = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t colour = straightColour(pixels.data() + pixelBytes * i, hasAlpha);
        // Runs of one colour are the rule in drawn pictures: skip the lookup for them.
        if (previousUses && colour == previous) {
            ++*previousUses;
            continue;
        }
        previousUses = &uses[colour];
        ++*previousUses;
        previous = colour;
        if (uses.size() > largestPalette)
            return false;
    }
    std::vector<std::pair<std::uint32_t, std::size_t>> ordered(uses.begin(), uses.end());
    // Translucent colours first, so that the transparency chunk stops at the last of them; then
    // the most used first.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        bool aOpaque = (a.first & 0xff) == 0xff, bOpaque = (b.first & 0xff) == 0xff;
        if (aOpaque != bOpaque)
            return bOpaque;
        if (a.second != b.second)
            return a.second > b.second;
        return a.first < b.first;
    });
    std::unordered_map<std::uint32_t, unsigned char> indexOf;
    palette.colours.clear();
    palette.translucentColours = 0;
    for (const auto& [colour, used] : ordered) {
        indexOf[colour] = static_cast<unsigned char>(palette.colours.size());
        palette.colours.push_back(colour);
        if ((colour & 0xff) != 0xff)
            ++palette.translucentColours;
    }
    const std::size_t size = palette.colours.size();
    palette.bitDepth = size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
    palette.indices.resize(count);
    unsigned char previousIndex = indexOf[previous = straightColour(pixels.data(), hasAlpha)];
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t colour = straightColour(pixels.data() + pixelBytes * i, hasAlpha);
        if (colour != previous) {
            previous = colour;
            previousIndex = indexOf[colour];
        }
        palette.indices[i] = previousIndex;
    }
    return true;
}

}

PngBytes encodePng(cairo_surface_t* surface, int scale, PngColours colours, PngDeflate deflate)
{
    std::vector<unsigned char> bytes;
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return bytes;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return bytes;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0 || scale <= 0)
        return bytes;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // A picture whose every pixel is opaque is written without alpha: a quarter less to inflate
    // and a surface that draws as a copy once decoded.
    const bool hasAlpha = format == CAIRO_FORMAT_ARGB32 && !everyPixelOpaque(data, width, height, stride);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * (hasAlpha ? 4 : 3));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (hasAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        convertRow(data + static_cast<std::size_t>(stride) * y, pixels.data() + rowBytes * y, width, hasAlpha);

    // A palette holds exactly the straight colours the rows would, so both decode to the same
    // pixels; a quarter or less of the bytes to deflate and to inflate.
    PalettePicture palette;
    const bool usePalette = colours == PngColours::PaletteWhereItFits
        && makePalette(pixels, static_cast<std::size_t>(width) * height, hasAlpha, palette);
    const int bitDepth = usePalette ? palette.bitDepth : 8;
    const int pixelBytes = usePalette ? 1 : hasAlpha ? 4 : 3;
    const std::vector<unsigned char> packed = usePalette ? packIndices(palette.indices, width, height, bitDepth) : std::vector<unsigned char>();
    const std::vector<unsigned char>& rows = usePalette ? packed : pixels;
    const std::size_t packedRowBytes = rows.size() / static_cast<std::size_t>(height);

    Deflater trial(trialLevel);
    Deflater final(deflate == PngDeflate::Smallest ? finalLevel : trialLevel);
    if (!trial || !final)
        return bytes;
    // Palette rows stay unfiltered: their indices are not quantities a neighbour predicts.
    // Truecolour rows take whichever filtering deflates smallest (Paeth on every row never did
    // for the drawn pictures, so it is not tried alone); unfiltered wins ties, as it inflates
    // fastest.
    // The winner's filtered rows are kept, and its trial deflate too where the file is deflated
    // at the trial's own setting, instead of being worked out again.
    const bool finalIsTrial = deflate == PngDeflate::Quick;
    std::vector<unsigned char> filtered = filterRows(rows.data(), packedRowBytes, height, pixelBytes, PngRowFilter::None);
    std::vector<unsigned char> stream;
    if (!usePalette) {
        stream = trial.compress(filtered);
        for (PngRowFilter filter : { PngRowFilter::Sub, PngRowFilter::Up, PngRowFilter::ChosenPerRow }) {
            std::vector<unsigned char> candidate = filterRows(rows.data(), packedRowBytes, height, pixelBytes, filter);
            std::vector<unsigned char> deflated = trial.compress(candidate);
            if (deflated.size() < stream.size()) {
                stream = std::move(deflated);
                filtered = std::move(candidate);
            }
        }
    }
    if (usePalette || !finalIsTrial)
        stream = final.compress(filtered);
    if (stream.empty())
        return bytes;

    static const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    bytes.assign(signature, signature + sizeof signature);
    std::vector<unsigned char> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    const unsigned char colourType = usePalette ? 3 : hasAlpha ? 6 : 2;
    // Bit depth, colour type, then deflate, filtering by row and no interlacing.
    header.insert(header.end(), { static_cast<unsigned char>(bitDepth), colourType, 0, 0, 0 });
    appendChunk(bytes, "IHDR", header);
    if (usePalette) {
        std::vector<unsigned char> colourBytes, alphas;
        for (std::uint32_t colour : palette.colours) {
            colourBytes.insert(colourBytes.end(), { static_cast<unsigned char>(colour >> 24), static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 8) });
            if (alphas.size() < static_cast<std::size_t>(palette.translucentColours))
                alphas.push_back(static_cast<unsigned char>(colour));
        }
        appendChunk(bytes, "PLTE", colourBytes);
        if (!alphas.empty())
            appendChunk(bytes, "tRNS", alphas);
    }
    if (scale != 1) {
        // The application reads the density back with the same conversion; unit 1 is the metre.
        std::vector<unsigned char> density;
        std::uint32_t perMetre = CGImagePNGDensity::pixelsPerMetre(scale);
        appendBigEndian(density, perMetre);
        appendBigEndian(density, perMetre);
        density.push_back(1);
        appendChunk(bytes, "pHYs", density);
    }
    appendChunk(bytes, "IDAT", stream);
    appendChunk(bytes, "IEND", {});
    return PngBytes(std::move(bytes));
}

}

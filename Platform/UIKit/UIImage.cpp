/*
 * Loads PNG pictures from the main bundle or from memory and draws them upright. imageNamed
 * settles on a file name, tries the variant for the screen's scale first and falls back to the
 * plain file. Both go through loadNamed, which consults the shared caches before it reads a file.
 * Pictures made from bytes or from a CGImage bypass those caches, so each successful call gives a
 * new object.
 */
#include "Platform/UIKit/UIImage.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSData.h"
#include "Platform/UIKit/UIScreen.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

const std::string decodedName = "data";

// By file name, so that a screen of another scale finds its own variants.
std::unordered_map<std::string, Ref<UIImage>>& namedImages()
{
    static auto* images = new std::unordered_map<std::string, Ref<UIImage>>;
    return *images;
}

// Variants looked for and not found, so that a picture without them costs one look only.
std::unordered_set<std::string>& missingFiles()
{
    static auto* files = new std::unordered_set<std::string>;
    return *files;
}

RefPtr<UIImage> loadNamed(const std::string& name, const std::string& file, bool isVariant)
{
    auto& images = namedImages();
    auto found = images.find(file);
    if (found != images.end())
        return found->second.ptr();
    std::string path = NSBundle::mainBundle().resourcePath() + "/" + file;
    if (missingFiles().count(path))
        return nullptr;
    RefPtr<NSData> data = NSData::dataWithContentsOfFile(path);
    RefPtr<::CGImage> image = data ? CGImageCreateWithPNGData(data->bytes(), data->length()) : nullptr;
    if (!image) {
        // Only a missing variant is remembered; a plain file that fails is looked for again on the
        // next call.
        if (isVariant)
            missingFiles().insert(path);
        return nullptr;
    }
    Ref<UIImage> named = makeRef<UIImage>(image.releaseNonNull(), name);
    images.emplace(file, named);
    return named.ptr();
}

// "name@3x.png" for "name.png" on a screen of 3 pixels per point; nothing for a fractional scale.
std::optional<std::string> variantForScreen(const std::string& file)
{
    CGFloat scale = UIScreen::mainScreen().scale();
    // Written as a negation so that a NaN scale is rejected too; 1.5 fails the whole-number test.
    if (!(scale >= 1) || std::floor(scale) != scale)
        return std::nullopt;
    size_t dot = file.rfind('.');
    return file.substr(0, dot) + "@" + std::to_string(static_cast<int>(scale)) + "x" + file.substr(dot);
}

} // namespace

UIImage::UIImage(Ref<::CGImage> image, std::string resourceName)
    : m_image(std::move(image))
    , m_resourceName(std::move(resourceName))
{
}

UIImage::~UIImage() = default;

RefPtr<UIImage> UIImage::imageNamed(const std::string& name)
{
    // A slash is refused, which keeps lookups to files directly in the resource folder.
    if (name.empty() || name.find('/') != std::string::npos)
        return nullptr;
    std::string file = name.find('.') == std::string::npos ? name + ".png" : name;
    if (auto variant = variantForScreen(file)) {
        if (RefPtr image = loadNamed(name, *variant, true))
            return image;
    }
    return loadNamed(name, file, false);
}

RefPtr<UIImage> UIImage::imageWithData(const NSData& data)
{
    return imageWithData(data.bytes(), data.length());
}

RefPtr<UIImage> UIImage::imageWithData(const uint8_t* bytes, size_t length)
{
    RefPtr<::CGImage> image = CGImageCreateWithPNGData(bytes, length);
    if (!image)
        return nullptr;
    return makeRef<UIImage>(image.releaseNonNull(), decodedName);
}

Ref<UIImage> UIImage::imageWithCGImage(::CGImage& image)
{
    return makeRef<UIImage>(Ref { image }, decodedName);
}

CGSize UIImage::size() const
{
    // A picture 64 pixels wide at scale 2 measures 32 points.
    return { static_cast<CGFloat>(m_image->width()) / m_image->scale(), static_cast<CGFloat>(m_image->height()) / m_image->scale() };
}

CGFloat UIImage::scale() const
{
    return m_image->scale();
}

void UIImage::drawInRect(CGContext& context, CGRect rect) const
{
    CGRect r = CGRectStandardize(rect);
    context.saveGState();
    // Pictures keep their first row at the top of the rectangle in top-down view coordinates.
    context.translateCTM(0, 2 * r.origin.y + r.size.height);
    // Together with the shift above, y becomes 2 * origin + height - y: for a rectangle from 10 to
    // 30, 10 maps to 30 and 30 to 10, so the picture flips in place.
    context.scaleCTM(1, -1);
    context.drawImage(r, m_image);
    context.restoreGState();
}

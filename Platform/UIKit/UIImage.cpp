#include "Platform/UIKit/UIImage.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSData.h"

#include <unordered_map>

namespace {

const std::string decodedName = "data";

std::unordered_map<std::string, Ref<UIImage>>& namedImages()
{
    static auto* images = new std::unordered_map<std::string, Ref<UIImage>>;
    return *images;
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
    if (name.empty() || name.find('/') != std::string::npos)
        return nullptr;
    auto& images = namedImages();
    auto found = images.find(name);
    if (found != images.end())
        return found->second.ptr();
    std::string file = name.find('.') == std::string::npos ? name + ".png" : name;
    RefPtr<NSData> data = NSData::dataWithContentsOfFile(NSBundle::mainBundle().resourcePath() + "/" + file);
    if (!data)
        return nullptr;
    RefPtr<::CGImage> image = CGImageCreateWithPNGData(data->bytes(), data->length());
    if (!image)
        return nullptr;
    Ref<UIImage> named = makeRef<UIImage>(image.releaseNonNull(), name);
    images.emplace(name, named);
    return named.ptr();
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
    context.scaleCTM(1, -1);
    context.drawImage(r, m_image);
    context.restoreGState();
}

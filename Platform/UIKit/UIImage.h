#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CGContext;
class CGImage;
class NSData;

class UIImage : public NSObject {
public:
    UIImage(Ref<CGImage>, std::string resourceName);
    ~UIImage() override;

    // A picture of the main bundle, decoded once and then shared; ".png" is added to a name without
    // an extension. On a screen of a whole number N of pixels per point, the variant drawn for it,
    // "name@Nx.png", is taken where the bundle has one. Nothing when there is no such picture or it
    // cannot be decoded.
    static RefPtr<UIImage> imageNamed(const std::string& name);
    // Decodes PNG bytes; nothing for empty or undecodable bytes.
    static RefPtr<UIImage> imageWithData(const NSData&);
    static RefPtr<UIImage> imageWithData(const uint8_t* bytes, size_t length);
    static Ref<UIImage> imageWithCGImage(CGImage&);

    // In points: pixels divided by the picture's density.
    CGSize size() const;
    CGFloat scale() const;
    ::CGImage& cgImage() const { return m_image; }
    // The bundle name of a picture loaded by name; "data" for one decoded or made in memory.
    const std::string& resourceName() const { return m_resourceName; }

    // Draws the picture upright, stretched over the rectangle, in the context's alpha.
    void drawInRect(CGContext&, CGRect) const;

private:
    Ref<::CGImage> m_image;
    std::string m_resourceName;
};

#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/Foundation/NSObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CGImage;
struct _cairo;
struct _cairo_surface;

enum class CGBlendMode {
    Normal,
    Multiply,
    // Replaces what is beneath, alpha included.
    Copy,
    Clear,
};

// How pictures are resampled when drawn transformed: Default filters them smoothly; None takes
// the nearest pixel, for what moves too fast or is shown too briefly for its jagged edges to show.
enum class CGInterpolationQuality {
    Default,
    None,
};

// What a bitmap context keeps of alpha: none (opaque), or alpha premultiplied into the colours.
enum class CGImageAlphaInfo {
    None = 0,
    PremultipliedLast = 1,
};

// A drawing destination: a thin owner of a Cairo context over an image surface.
// Graphics state (transform, clip, colours, line width, alpha, blend mode) is saved and restored as
// a whole; the current path is not part of it and is used up by fillPath, strokePath and clip.
class CGContext : public NSObject {
public:
    // A top-down context whose units are points and whose pixels are points times the scale, as the
    // window and view snapshots use. Nothing when the size is empty or too large.
    static RefPtr<CGContext> createForDisplay(CGSize sizeInPoints, CGFloat scale);

    CGContext(_cairo* adoptedCairo, CGFloat scale, CGColorSpaceModel);
    ~CGContext() override;

    void saveGState();
    void restoreGState();

    void translateCTM(CGFloat tx, CGFloat ty);
    void scaleCTM(CGFloat sx, CGFloat sy);
    void concatCTM(const CGAffineTransform&);
    CGAffineTransform getCTM() const;

    void clipToRect(CGRect);
    // The clip's bounds in user space.
    CGRect getClipBoundingBox() const;

    void setFillColor(const CGColor&);
    void setStrokeColor(const CGColor&);
    const CGColor& fillColor() const { return m_state.fillColor; }
    void setLineWidth(CGFloat);
    // Multiplies everything drawn afterwards.
    void setAlpha(CGFloat);
    CGFloat alpha() const { return m_state.alpha; }
    void setBlendMode(CGBlendMode);
    // Whether paths are filled with smoothed edges (the default) or only in the pixels whose
    // centres they cover; part of the saved state. A browser's canvas always smooths.
    void setShouldAntialias(bool);
    void setInterpolationQuality(CGInterpolationQuality);

    void fillRect(CGRect);
    void strokeRect(CGRect);
    // Makes the rectangle transparent (black in a context without alpha).
    void clearRect(CGRect);

    void beginPath();
    void moveToPoint(CGPoint);
    void addLineToPoint(CGPoint);
    void addCurveToPoint(CGPoint control1, CGPoint control2, CGPoint end);
    void addRect(CGRect);
    void addRoundedRect(CGRect, CGFloat cornerRadius);
    void addEllipseInRect(CGRect);
    void closePath();
    void fillPath();
    void strokePath();
    // Intersects the clip with the current path.
    void clip();

    // The picture's first row goes to the rectangle's maximum-y edge, so that it stands upright in a
    // bottom-up bitmap context; UIImage::drawInRect stands pictures upright in top-down view space.
    void drawImage(CGRect, const CGImage&);
    // Draws another context's pixels as drawImage draws a picture made of them, without copying
    // them first: for an offscreen canvas redrawn every frame.
    void drawContentsOf(CGRect, CGContext& source);
    // A column of a picture as drawImageColumns draws it: the picture's x that shows there (in
    // points from the rectangle's left edge), and its height relative to the rectangle's, about the
    // rectangle's middle; and how far it is blackened (0 to 1), as a face turned from the light
    // is, which drawn with the column costs nothing where a fill over it is a second pass.
    struct ImageColumn {
        double pictureX;
        double heightScale;
        double darkening = 0;
    };
    // Draws the picture standing in `rect` (first row at the top) column by column between the x
    // positions `left` and `right`: each pixel column shows the picture's column that `columnAt`
    // gives for the column's middle, as a plane turned in perspective shows, which no affine
    // transform draws. Written straight into the pixels where it can be (upright transform, clip of
    // rectangles on whole pixels, normal blending), otherwise drawn in narrow strips.
    void drawImageColumns(const CGImage&, CGRect rect, CGFloat left, CGFloat right, const std::function<ImageColumn(double x)>& columnAt);
    // Moves the pixels of `rect` (in points, on whole pixels, the transform aside) by `offset`, as a
    // scroll moves what is already drawn; what the move uncovers keeps its old pixels.
    void movePixels(CGRect, CGPoint offset);
    // Paints the clip area with the gradient from start (location 0) to end (location 1); beyond the
    // ends only where the options say so.
    void drawLinearGradient(const CGGradient&, CGPoint start, CGPoint end, CGGradientDrawingOptions);

    // Everything drawn until the matching end is composited as one picture, with the alpha and
    // blend mode current at the begin (a view's group alpha).
    void beginTransparencyLayer();
    // The same, for drawing that stays inside the rectangle (user space): only that much of the
    // layer is composited at the end.
    void beginTransparencyLayerWithRect(CGRect);
    void endTransparencyLayer();

    // The pixels, 32-bit native-endian premultiplied ARGB words, rows top first, for a window backend.
    size_t widthInPixels() const;
    size_t heightInPixels() const;
    size_t bytesPerRow() const;
    const uint8_t* data() const;
    CGFloat scale() const { return m_scale; }
    CGColorSpaceModel colorSpaceModel() const { return m_model; }

    _cairo* cairo() const { return m_cairo; }

private:
    struct State {
        CGColor fillColor { 0, 0, 0, 1 };
        CGColor strokeColor { 0, 0, 0, 1 };
        CGFloat alpha { 1 };
        CGBlendMode blendMode { CGBlendMode::Normal };
        CGInterpolationQuality interpolationQuality { CGInterpolationQuality::Default };
    };
    void setSource(const CGColor&);
    // `reducible` is the picture the surface belongs to, when a reduced copy of it may be kept.
    void drawSurface(CGRect, _cairo_surface*, const CGImage* reducible);
    template<typename Work> void preservingPath(const Work&);

    _cairo* m_cairo;
    CGFloat m_scale;
    CGColorSpaceModel m_model;
    State m_state;
    std::vector<State> m_savedStates;
    std::vector<State> m_layerStates;
    // Per open layer: the device pixels (left, top, right, bottom) its drawing stays inside, where known.
    std::vector<std::optional<std::array<double, 4>>> m_layerRects;
};

// A bottom-up bitmap context (y grows upwards from the bottom row), one pixel per unit: device gray
// without alpha, or device RGB with premultiplied alpha. 8 bits per component only; a row length
// of 0 lets the context choose. Nothing for an empty or too large size or another combination.
RefPtr<CGContext> CGBitmapContextCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow, const CGColorSpace&, CGImageAlphaInfo);
// A copy of the context's pixels as a picture, with the context's scale.
Ref<CGImage> CGBitmapContextCreateImage(CGContext&);

/*
 * Renders small layer trees into a 100 by 100 bitmap at scale 1 and reads pixels back, so that
 * geometry, opacity, clipping, scrolling and presented values are judged by what is drawn. A
 * separate test puts a recording host on the root and compares the areas that changes report to
 * it. The helpers above the tests build one-colour layers and unpack pixels.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/QuartzCore/CALayer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Pixel {
    int red, green, blue, alpha;
    bool operator==(const Pixel&) const = default;
};

// At point (x, y) of a context of scale 1.
Pixel pixelAt(const CGContext& context, int x, int y)
{
    uint32_t word;
    // Rows may be padded, so the row offset comes from bytesPerRow and not from the width. The
    // bytes are copied into a word that holds alpha in the top byte, then red, green and blue.
    std::memcpy(&word, context.data() + static_cast<size_t>(y) * context.bytesPerRow() + static_cast<size_t>(x) * 4, 4);
    return { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff), int(word >> 24) };
}

Ref<CALayer> coloredLayer(CGRect frame, CGColor color)
{
    Ref layer = CALayer::layer();
    layer->setFrame(frame);
    layer->setBackgroundColor(color);
    return layer;
}

// Keeps the rectangles in the order they were reported, which the comparisons below depend on.
class RecordingHost : public CALayerHost {
public:
    std::vector<CGRect> rects;
    void layerTreeNeedsDisplayInRect(const CGRect& rect) override { rects.push_back(rect); }
};

constexpr CGColor red { 1, 0, 0, 1 };
constexpr CGColor blue { 0, 0, 1, 1 };

}

TEST(CALayer, RendersBackgroundsAndSublayersWithTheirGeometry)
{
    Ref root = coloredLayer(CGRectMake(0, 0, 100, 100), CGColor { 1, 1, 1, 1 });
    Ref square = coloredLayer(CGRectMake(40, 40, 20, 20), red);
    root->addSublayer(square);
    square->setAffineTransform(CGAffineTransformMakeScale(2, 2));
    Ref faded = coloredLayer(CGRectMake(0, 0, 10, 10), blue);
    faded->setOpacity(0.5f);
    root->addSublayer(faded);

    RefPtr context = CGContext::createForDisplay(CGSizeMake(100, 100), 1);
    root->renderInContext(*context);

    // Scaled twice about its centre (50, 50), the square covers 30 to 70.
    EXPECT_EQ(pixelAt(*context, 31, 31), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*context, 68, 68), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*context, 29, 50), (Pixel { 255, 255, 255, 255 }));
    Pixel half = pixelAt(*context, 5, 5);
    // Blue at half opacity over white: red is half of 0 plus half of 255, about 128, while blue is
    // full in both and stays 255.
    EXPECT_NEAR(half.red, 128, 2);
    EXPECT_NEAR(half.blue, 255, 1);

    // Hidden layers draw nothing; a masking layer cuts its sublayers.
    square->setHidden(true);
    Ref clipper = coloredLayer(CGRectMake(80, 80, 10, 10), blue);
    clipper->setMasksToBounds(true);
    // In the root this sublayer spans 85 to 105, but the clipper ends at 90, so 87 is red and 92
    // shows the white root.
    clipper->addSublayer(coloredLayer(CGRectMake(5, 5, 20, 20), red));
    root->addSublayer(clipper);
    context = CGContext::createForDisplay(CGSizeMake(100, 100), 1);
    root->renderInContext(*context);
    EXPECT_EQ(pixelAt(*context, 50, 50), (Pixel { 255, 255, 255, 255 }));
    EXPECT_EQ(pixelAt(*context, 87, 87), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*context, 92, 92), (Pixel { 255, 255, 255, 255 }));
}

TEST(CALayer, ABoundsOriginScrollsTheSublayers)
{
    Ref root = coloredLayer(CGRectMake(0, 0, 100, 100), CGColor { 1, 1, 1, 1 });
    Ref scroller = coloredLayer(CGRectMake(0, 0, 100, 100), CGColor { 1, 1, 1, 1 });
    scroller->addSublayer(coloredLayer(CGRectMake(0, 50, 10, 10), red));
    // Sublayers are drawn shifted back by the bounds origin: with an origin of 40 the square at y
    // 50 to 60 appears at 10 to 20.
    scroller->setBounds(CGRectMake(0, 40, 100, 100));
    root->addSublayer(scroller);
    RefPtr context = CGContext::createForDisplay(CGSizeMake(100, 100), 1);
    root->renderInContext(*context);
    EXPECT_EQ(pixelAt(*context, 5, 15), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*context, 5, 55), (Pixel { 255, 255, 255, 255 }));
}

TEST(CALayer, ReportsTheAreasItsChangesTouchToTheHost)
{
    RecordingHost host;
    Ref root = coloredLayer(CGRectMake(0, 0, 320, 480), CGColor { 1, 1, 1, 1 });
    root->setHost(&host);
    Ref child = coloredLayer(CGRectMake(10, 10, 20, 20), red);
    root->addSublayer(child);
    ASSERT_EQ(host.rects, (std::vector<CGRect> { CGRectMake(10, 10, 20, 20) }));

    host.rects.clear();
    child->setPosition(CGPointMake(120, 20));
    // The position is the centre, so the 20-wide layer moves to x 110. The place it leaves is
    // reported as well as the one it reaches, or its old picture would stay on show.
    EXPECT_EQ(host.rects, (std::vector<CGRect> { CGRectMake(10, 10, 20, 20), CGRectMake(110, 10, 20, 20) }));

    host.rects.clear();
    // Setting the position it already has reports nothing; the only rectangle comes from the next
    // call, given in the layer's own coordinates and moved by its frame origin to (110, 10).
    child->setPosition(CGPointMake(120, 20));
    child->setNeedsDisplayInRect(CGRectMake(0, 0, 5, 5));
    EXPECT_EQ(host.rects, (std::vector<CGRect> { CGRectMake(110, 10, 5, 5) }));

    // Changes of a layer outside a hosted tree report nothing.
    host.rects.clear();
    // Removal reports the area the layer uncovers; the opacity change after it has no host to
    // reach.
    child->removeFromSuperlayer();
    child->setOpacity(0.5f);
    EXPECT_EQ(host.rects, (std::vector<CGRect> { CGRectMake(110, 10, 20, 20) }));
    root->setHost(nullptr);
}

TEST(CALayer, PresentedGeometryIsDrawnWhileTheModelKeepsItsValues)
{
    Ref root = coloredLayer(CGRectMake(0, 0, 100, 100), CGColor { 1, 1, 1, 1 });
    Ref square = coloredLayer(CGRectMake(0, 0, 10, 10), red);
    root->addSublayer(square);
    CALayerGeometry moved = square->modelGeometry();
    moved.position = CGPointMake(85, 85);
    // Only what is drawn moves; position and frame go on answering with the model. Centred on (85,
    // 85), the square is drawn from 80 to 90.
    square->presentValue(CALayerProperty::Position, moved);
    EXPECT_EQ(square->position(), CGPointMake(5, 5));
    EXPECT_EQ(square->frame(), CGRectMake(0, 0, 10, 10));

    RefPtr context = CGContext::createForDisplay(CGSizeMake(100, 100), 1);
    root->renderInContext(*context);
    EXPECT_EQ(pixelAt(*context, 85, 85), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixelAt(*context, 5, 5), (Pixel { 255, 255, 255, 255 }));

    square->stopPresenting(CALayerProperty::Position);
    // The same context can be used again because the opaque white root paints over the earlier
    // picture first.
    root->renderInContext(*context);
    EXPECT_EQ(pixelAt(*context, 5, 5), (Pixel { 255, 0, 0, 255 }));
}

#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <functional>

class CGContext;
class CGImage;

// Draws one frame of a page curl: the page rolls up and away from the bottom right corner round a
// cylinder, uncovering what lies beneath, and what has come round lies flat on top, its back seen
// through the paper.
class CACurlRenderer {
public:
    using DrawUnder = std::function<void(CGContext&)>;

    // What a running curl keeps from one frame to the next.
    struct Cache {
        // The page, turned so that its crease runs along the x axis, as its front and as its back
        // mirrored across the canvas's middle (mirroring while drawing is slow), and its back as it
        // lies once come round. Each holds only the range of the page (along the motion) lifted so
        // far: the rest is never shown turned.
        const CGImage* page { nullptr };
        RefPtr<CGContext> front;
        RefPtr<CGContext> mirroredBack;
        double turnedLow { 0 };
        double turnedHigh { 0 };
        RefPtr<CGContext> flattened;
        double flattenedLow { 0 };
        double flattenedHigh { 0 };
        // Where the roll is drawn, and the band of it the last frame drew in.
        RefPtr<CGContext> canvas;
        double drawnLow { 0 };
        double drawnHigh { 0 };
    };

    CACurlRenderer(CGContext&, const CGRect& bounds, Cache&);

    // `page` curled `amount` (0...1) of the way, over what `drawUnder` draws.
    void draw(const CGImage* page, const DrawUnder& drawUnder, double amount);

private:
    CGContext& m_context;
    CGRect m_bounds;
    Cache& m_cache;
};

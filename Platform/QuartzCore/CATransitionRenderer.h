#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/QuartzCore/CACurlRenderer.h"

#include <functional>
#include <string>

class CGContext;
class CGImage;

// Draws one frame of a transition of a layer: from the start picture (what was shown before the
// change) to the new content, `progress` (0...1, eased) of the way. Everything stays within the
// layer's bounds; what the turning pictures leave uncovered shows what lies beneath the layer.
class CATransitionRenderer {
public:
    // Draws the layer's new content in the layer's coordinates.
    using DrawContent = std::function<void(CGContext&)>;

    // What a running transition keeps from one frame to the next.
    struct Cache {
        CACurlRenderer::Cache curl;
        // A curl down turns the new content as it was when the curl began, a flip as it was when
        // it came into view.
        RefPtr<CGImage> endPicture;
    };
    CATransitionRenderer(CGContext&, const CGRect& bounds, double progress, Cache&);

    // `type` and `subtype` as CATransition takes them; without a start picture the old side is empty.
    void draw(const std::string& type, const std::string& subtype, const CGImage* startPicture, const DrawContent& drawNew);

private:
    void fade(const CGImage* startPicture, const DrawContent&);
    // moveIn, push and reveal: `offset` is where the content entering starts from.
    void slide(const std::string& type, CGPoint offset, const CGImage* startPicture, const DrawContent&);
    void flip(bool fromLeft, const CGImage* startPicture, const DrawContent& drawNew);
    void drawPicture(const CGImage&, const CGRect&);
    // An edge's soft shadow: the band from `edge` (alpha `strength`) fading to nothing `length` away along `direction`.
    void shadow(CGPoint edge, CGPoint direction, CGFloat length, CGFloat strength);
    RefPtr<CGImage> picture(const DrawContent&);

    CGContext& m_context;
    CGRect m_bounds;
    double m_progress;
    Cache& m_cache;
};

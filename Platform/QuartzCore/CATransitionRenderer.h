#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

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
        // The curl's page, turned so that its crease runs along the x axis, as its front and as its
        // back mirrored across the canvas's middle (mirroring while drawing is slow), and its back
        // as it lies once come round. Each holds only the range of the page (along the motion)
        // lifted so far: the rest is never shown turned.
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
    // The page `page` curls up and away from the bottom right, `amount` of the way, uncovering
    // what `drawUnder` draws.
    void curl(const CGImage* page, const DrawContent& drawUnder, double amount);
    void drawPicture(const CGImage&, const CGRect&);
    static void drawPicture(CGContext&, const CGImage&, const CGRect&);
    static void drawCanvas(CGContext&, CGContext& canvas, const CGRect&);
    // An edge's soft shadow: the band from `edge` (alpha `strength`) fading to nothing `length` away along `direction`.
    void shadow(CGPoint edge, CGPoint direction, CGFloat length, CGFloat strength);
    RefPtr<CGImage> picture(const DrawContent&);

    CGContext& m_context;
    CGRect m_bounds;
    double m_progress;
    Cache& m_cache;
};

#pragma once

// What the browser build keeps behind the opaque handles that CGContext and CGImage hold: the
// canvas, and for a context what the canvas cannot be asked (its transform and clip bounds).

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/CoreGraphics/web/WebCanvas.h"

#include <cstdint>
#include <vector>

struct _cairo {
    struct Frame {
        CGAffineTransform ctm;
        // In device pixels.
        CGRect clip;
        double lineWidth { 1 };
    };
    WebCanvas::Handle canvas { 0 };
    bool opaque { false };
    Frame frame;
    std::vector<Frame> saved;
    // The current path's bounds in device pixels.
    CGRect pathBounds { CGRectZero };
    bool hasPath { false };
    std::vector<uint8_t> pixels;
    // For each open transparency layer, the device pixels painted in it so far: only those are
    // composited when it ends.
    std::vector<CGRect> layerInk;

    // Records paint over a user-space rectangle, widened by `margin` user units on each side.
    void addInk(CGRect rect, double margin = 0)
    {
        if (!layerInk.empty())
            addDeviceInk(CGRectApplyAffineTransform(CGRectInset(rect, static_cast<CGFloat>(-margin), static_cast<CGFloat>(-margin)), frame.ctm));
    }
    void addDeviceInk(CGRect device)
    {
        if (layerInk.empty())
            return;
        // A pixel of antialiasing on each side.
        CGRect painted = CGRectIntersection(CGRectInset(device, -1, -1), frame.clip);
        layerInk.back() = CGRectUnion(layerInk.back(), painted);
    }
};

struct _cairo_surface {
    WebCanvas::Handle canvas { 0 };
    bool alpha { true };
    // Whether some pixel is translucent is known only once the pixels are read.
    bool alphaUnknown { false };
    // Read back from the canvas the first time a pixel is asked for.
    std::vector<uint8_t> rgba;
    // A PNG picture's bytes until its pixels are in the canvas.
    std::vector<uint8_t> png;
    bool decodingInBackground { false };
};

// Puts a picture's pixels in its canvas, decoding them here and now unless the background
// decoding already has; everything that draws or reads a picture calls this first.
void completePixels(_cairo_surface&);
// After a turn of the run loop: the pictures made in it and neither drawn nor read are decoded
// by the browser in the background, so that a picture made for later costs the turn nothing.
void decodeWaitingPicturesInBackground();
// A picture going away is no longer waiting.
void forgetPicture(_cairo_surface&);

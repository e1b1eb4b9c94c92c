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
    };
    WebCanvas::Handle canvas { 0 };
    bool opaque { false };
    Frame frame;
    std::vector<Frame> saved;
    // The current path's bounds in device pixels.
    CGRect pathBounds { CGRectZero };
    bool hasPath { false };
    std::vector<uint8_t> pixels;
};

struct _cairo_surface {
    WebCanvas::Handle canvas { 0 };
    bool alpha { true };
    // Read back from the canvas the first time a pixel is asked for.
    std::vector<uint8_t> rgba;
};

#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

class CGContext;
class CGImage;

// Drawing the transitions share: pictures and offscreen canvases stand upright in top-down layer
// coordinates, as the layer showed them.
namespace CATransitionDrawing {

CGAffineTransform makeAffine(double a, double b, double c, double d, double tx, double ty);
void drawPicture(CGContext&, const CGImage&, const CGRect&);
void drawCanvas(CGContext&, CGContext& canvas, const CGRect&);

}

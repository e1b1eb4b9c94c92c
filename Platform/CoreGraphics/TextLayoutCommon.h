#pragma once

// What the Pango and the canvas text layouts share. TextLayoutCommon.cpp is compiled in both
// builds, beside the text layout source of each.

#include "Platform/CoreGraphics/TextLayout.h"

namespace TextLayoutCommon {

inline constexpr double unlimited = TextLayout::unlimited;

double limit(CGFloat);
// Measured sizes are whole points.
CGFloat roundUp(double points);
// How far right of the rectangle's left edge a line starts that is `spare` points narrower than
// the rectangle (negative when wider); a clipped line too wide for it starts at the left edge.
double lineOffset(double spare, TextAlignment, TextLineBreak);

// Each build's own: the size of the text laid out as TextLayout::measure describes, for a width
// and height already limited, at most `maxLines` lines (0: no limit).
CGSize arrangedSize(const std::string&, const TextFont&, double width, double maxHeight, TextLineBreak, int maxLines);

} // namespace TextLayoutCommon

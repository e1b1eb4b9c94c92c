#pragma once

#include "content/Canvas.h"
#include "content/illusions/IllusionEntry.h"

#include <memory>

namespace content::illusions {

// The index list shows icons about 44 points high and 1.7 times as wide.
inline constexpr double kIconWidth = 75;
inline constexpr double kIconHeight = 44;
inline constexpr int kDrawingScale = 2;

// Both return the drawn canvas, or nothing when the drawing left Cairo in an error state.
std::unique_ptr<Canvas> renderPicture(DrawFunction, int scale = kDrawingScale);
std::unique_ptr<Canvas> renderIcon(const IllusionEntry&, int scale = kDrawingScale);

}

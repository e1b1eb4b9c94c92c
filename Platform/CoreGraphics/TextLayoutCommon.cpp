/*
 * Prepares text measuring for whichever layout source is built in: rejects empty input, caps the
 * limits and hands the rest to arrangedSize. The helpers round sizes and place lines.
 */
#include "Platform/CoreGraphics/TextLayoutCommon.h"

#include <algorithm>
#include <cmath>

namespace TextLayoutCommon {

double limit(CGFloat value)
{
    // Infinity becomes 1e6 too, so arrangedSize gets a finite number.
    return value >= unlimited ? unlimited : static_cast<double>(value);
}

CGFloat roundUp(double points)
{
    // A hair's tolerance keeps 17.0000001 at 17.
    return static_cast<CGFloat>(std::ceil(points - 1e-4));
}

double lineOffset(double spare, TextAlignment alignment, TextLineBreak mode)
{
    // With -10 to spare, Center gives -5 and the text sticks out on both sides; Clip raises that
    // to 0.
    double offset = alignment == TextAlignment::Center ? spare / 2 : alignment == TextAlignment::Right ? spare : 0;
    if (mode == TextLineBreak::Clip && alignment != TextAlignment::Left)
        offset = std::max(offset, 0.0);
    return offset;
}

} // namespace TextLayoutCommon

CGSize TextLayout::measureLine(const std::string& text, const TextFont& font, CGFloat width, TextLineBreak mode)
{
    // The negated test also turns away NaN.
    if (text.empty() || !(width > 0))
        return CGSizeZero;
    return TextLayoutCommon::arrangedSize(text, font, TextLayoutCommon::limit(width), TextLayoutCommon::unlimited, mode, 1);
}

CGSize TextLayout::measure(const std::string& text, const TextFont& font, CGSize constraint, TextLineBreak mode, int maxLines)
{
    if (text.empty() || !(constraint.width > 0) || !(constraint.height > 0))
        return CGSizeZero;
    return TextLayoutCommon::arrangedSize(text, font, TextLayoutCommon::limit(constraint.width), TextLayoutCommon::limit(constraint.height), mode, maxLines);
}

CGFloat TextLayout::lineHeight(const TextFont& font)
{
    // The text is not empty, so a real line gets measured.
    return measureLine("X", font, static_cast<CGFloat>(TextLayoutCommon::unlimited), TextLineBreak::Clip).height;
}

#include "Classes/CheckupLetterLineView.h"

#include "KWLibrary/KWClassRegistration.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UIImage.h"

#include <algorithm>

static KWClassRegistration<CheckupLetterLineView> registration;

namespace {

// Room left at the sides of the screen.
constexpr CGFloat margin = 10;
constexpr CGFloat markGap = 8;
constexpr CGFloat markHeight = 4;
const CGColor markInk { 0.38f, 0.545f, 0.16f, 1 };

}

void CheckupLetterLineView::registerClass()
{
    UIClassDescription<CheckupLetterLineView, UIView>().registerClass();
}

void CheckupLetterLineView::setLine(std::string letters, double letterPoints, int markedLetter)
{
    m_letters = std::move(letters);
    m_letterPoints = letterPoints;
    m_markedLetter = markedLetter;
    setNeedsDisplay();
}

CGRect CheckupLetterLineView::letterRect(int index) const
{
    CGRect bounds = this->bounds();
    auto count = static_cast<CGFloat>(m_letters.size());
    auto side = static_cast<CGFloat>(m_letterPoints);
    CGFloat gap = side;
    if (count > 1 && count * side + (count - 1) * gap > bounds.size.width - 2 * margin)
        gap = std::max<CGFloat>(0, (bounds.size.width - 2 * margin - count * side) / (count - 1));
    CGFloat width = count * side + (count - 1) * gap;
    CGFloat left = CGRectGetMidX(bounds) - width / 2;
    CGFloat top = CGRectGetMidY(bounds) - side / 2;
    return CGRectMake(left + static_cast<CGFloat>(index) * (side + gap), top, side, side);
}

void CheckupLetterLineView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    for (size_t index = 0; index < m_letters.size(); ++index) {
        if (RefPtr letter = UIImage::imageNamed(std::string("checkup_letter_") + m_letters[index] + ".png"))
            letter->drawInRect(*context, letterRect(static_cast<int>(index)));
    }
    if (m_markedLetter >= 0 && m_markedLetter < static_cast<int>(m_letters.size())) {
        CGRect letter = letterRect(m_markedLetter);
        context->setFillColor(markInk);
        context->fillRect(CGRectMake(letter.origin.x, CGRectGetMaxY(letter) + markGap, letter.size.width, markHeight));
    }
}

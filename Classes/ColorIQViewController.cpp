#include "Classes/ColorIQViewController.h"

#include "Classes/ColorIQResultViewController.h"
#include "Classes/ColorIQView.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITouch.h"

#include <cstdlib>

static KWClassRegistration<ColorIQViewController> registration;

namespace {

struct RowEnd {
    double red;
    double green;
    double blue;
};

// Each row runs from its first colour to its last; a row's last colour is the next row's first,
// and the last row ends near, not at, the first row's start.
constexpr RowEnd rowEnds[ColorIQViewController::rowCount][2] = {
    { { 0.659, 0.459, 0.451 }, { 0.553, 0.549, 0.298 } },
    { { 0.553, 0.549, 0.298 }, { 0.353, 0.588, 0.529 } },
    { { 0.353, 0.588, 0.529 }, { 0.506, 0.525, 0.639 } },
    { { 0.506, 0.525, 0.639 }, { 0.663, 0.459, 0.469 } },
};

constexpr int lastColorIndex = ColorIQViewController::slotCount - 1;

// Worked in double precision in this order, then narrowed, so that every platform makes the same
// colours.
CGFloat step(double start, double end, int colorIndex)
{
    return static_cast<CGFloat>((end - start) * colorIndex / lastColorIndex + start);
}

}

ColorIQViewController::ColorIQViewController(NibNamedAfterClass namedAfterClass)
    : KWViewController(namedAfterClass)
{
    view();
    makeColors();
    makeBlocks();
}

ColorIQViewController::~ColorIQViewController()
{
    if (isViewLoaded())
        KWViewUtil::removeAllSubview(*view());
}

void ColorIQViewController::registerClass()
{
    UIClassDescription<ColorIQViewController, KWViewController>()
        .outlet("toolBarView", &ColorIQViewController::m_toolBarView)
        .outlet("backgroundView", &ColorIQViewController::m_backgroundView)
        .action("backAction", &ColorIQViewController::backAction)
        .action("showResultAction", &ColorIQViewController::showResultAction)
        .registerClass();
}

CGRect ColorIQViewController::slotFrame(int row, int slot)
{
    constexpr int blockSize = 43;
    int left = 270 - 50 * row;
    int top = slot == 0 ? 10 : slot == lastColorIndex ? 428 : 46 * slot + 12;
    return CGRectMake(static_cast<CGFloat>(left), static_cast<CGFloat>(top), blockSize, blockSize);
}

CGRect ColorIQViewController::restingFrame(int row, int slot)
{
    CGPoint boardOrigin = m_backgroundView ? m_backgroundView->convertPointToView(CGPointZero, view()) : CGPointZero;
    return CGRectOffset(slotFrame(row, slot), boardOrigin.x, boardOrigin.y);
}

void ColorIQViewController::makeColors()
{
    for (int row = 0; row < rowCount; ++row) {
        const RowEnd& start = rowEnds[row][0];
        const RowEnd& end = rowEnds[row][1];
        for (int index = 0; index <= lastColorIndex; ++index) {
            m_colorArray[row][index] = makeRef<UIColor>(CGColor { step(start.red, end.red, index), step(start.green, end.green, index),
                step(start.blue, end.blue, index), 1 });
        }
    }
}

void ColorIQViewController::makeBlocks()
{
    constexpr int poolSize = lastMovableSlot - firstMovableSlot + 1;
    for (int row = 0; row < rowCount; ++row) {
        addBlock(row, 0, colorAt(row, 0));
        addBlock(row, lastColorIndex, colorAt(row, lastColorIndex));
        // Each row is shuffled on its own: a draw per movable slot, in slot order, takes one of
        // the colours left.
        int pool[poolSize];
        for (int j = 0; j < poolSize; ++j)
            pool[j] = j;
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot) {
            int left = lastColorIndex - slot;
            int drawn = std::rand() % left;
            int colorID = pool[drawn] + 1;
            pool[drawn] = pool[left - 1];
            addBlock(row, slot, colorAt(row, colorID)).setColorID(colorID);
        }
    }
}

ColorIQView& ColorIQViewController::addBlock(int row, int slot, UIColor& color)
{
    Ref block = makeRef<ColorIQView>(restingFrame(row, slot));
    block->setBackgroundColor(&color);
    block->setSerialNumberInQueue(slot);
    m_colorBlockArray[row][slot] = block.ptr();
    view()->addSubview(block);
    return block;
}

ColorIQViewController::ColorIDs ColorIQViewController::arrangement() const
{
    ColorIDs colorIDs {};
    for (int row = 0; row < rowCount; ++row) {
        for (int slot = 0; slot < slotCount; ++slot) {
            // The block being dragged counts in the slot it will drop into.
            const ColorIQView* block = m_colorBlockArray[row][slot];
            colorIDs[row][slot] = (block ? block : m_draggedBlock)->colorID();
        }
    }
    return colorIDs;
}

std::int32_t ColorIQViewController::scoreOfArrangement(const ColorIDs& colorIDs)
{
    // The pairs of slots 1 and 2 to 6 and 7; the pair of slots 7 and 8 and those with a fixed end
    // do not count.
    constexpr int lastCountedSlot = 6;
    std::int32_t score = 0;
    for (const auto& row : colorIDs) {
        for (int slot = firstMovableSlot; slot <= lastCountedSlot; ++slot)
            score += std::abs(row[slot + 1] - row[slot]) - 1;
    }
    return score;
}

void ColorIQViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void ColorIQViewController::showResultAction()
{
    Ref result = KWViewUtil::initWithNibNameUsingClassName<ColorIQResultViewController>();
    result->setScore(scoreOfArrangement(arrangement()));
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(result, kCATransitionMoveIn, kCATransitionFromTop);
}

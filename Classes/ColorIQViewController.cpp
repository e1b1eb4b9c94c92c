/*
 * Builds the shuffled board and turns the blocks' places into numbers for the score and the
 * analysis. The constructor loads the view, then makes the colours, then the blocks, as each step
 * uses the one before. m_colorBlockArray links it all: addBlock fills it, the drag handlers
 * rearrange it and arrangement() reads it. showResultAction hands that reading to the
 * vision::arrangement functions and their results to a new result screen.
 */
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
#include "VisionScience/arrangement/ArrangementAnalysis.h"
#include "VisionScience/arrangement/BoardColours.h"

#include <cstdlib>

static KWClassRegistration<ColorIQViewController> registration;

namespace {

// Serves as the last slot too, since a row has as many colours as slots: 9 for ten.
constexpr int lastColorIndex = ColorIQViewController::slotCount - 1;

}

ColorIQViewController::ColorIQViewController(NibNamedAfterClass namedAfterClass)
    : KWViewController(namedAfterClass)
{
    // Loading comes first because the blocks are placed by the background's position and added to
    // the root view.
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
    // Row 0 starts at x 270 and row 3 at 120. Slots 1 to 8 run from 58 to 380 in steps of 46,
    // while the fixed ends at 10 and 428 stand 48 from their neighbours. The drag code holds the
    // same 46 and 50 steps and the right edge 313 (270 + 43) as its own constants, so change them
    // together.
    constexpr int blockSize = 43;
    int left = 270 - 50 * row;
    int top = slot == 0 ? 10 : slot == lastColorIndex ? 428 : 46 * slot + 12;
    return CGRectMake(static_cast<CGFloat>(left), static_cast<CGFloat>(top), blockSize, blockSize);
}

CGRect ColorIQViewController::restingFrame(int row, int slot)
{
    // Blocks are subviews of the root view, not of the background, so the board's origin has to be
    // added. Without a background the board starts at the root view's origin.
    CGPoint boardOrigin = m_backgroundView ? m_backgroundView->convertPointToView(CGPointZero, view()) : CGPointZero;
    return CGRectOffset(slotFrame(row, slot), boardOrigin.x, boardOrigin.y);
}

void ColorIQViewController::makeColors()
{
    for (int row = 0; row < rowCount; ++row) {
        for (int index = 0; index <= lastColorIndex; ++index) {
            vision::arrangement::BoardColour color = vision::arrangement::boardColour(row, index);
            m_colorArray[row][index] = makeRef<UIColor>(CGColor { color.red, color.green, color.blue, 1 });
        }
    }
}

void ColorIQViewController::makeBlocks()
{
    constexpr int poolSize = lastMovableSlot - firstMovableSlot + 1;
    for (int row = 0; row < rowCount; ++row) {
        // The end blocks are given no colour ID, so arrangement() reports 0 for both, even for the
        // one showing colour 9; boardOrder leaves them out.
        addBlock(row, 0, colorAt(row, 0));
        addBlock(row, lastColorIndex, colorAt(row, lastColorIndex));
        // Each row is shuffled on its own: a draw per movable slot, in slot order, takes one of
        // the colours left.
        int pool[poolSize];
        for (int j = 0; j < poolSize; ++j)
            pool[j] = j;
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot) {
            // Counts the colours not yet placed: 8 at slot 1 down to 1 at slot 8, so the remainder
            // below never divides by zero.
            int left = lastColorIndex - slot;
            int drawn = std::rand() % left;
            // The pool holds 0 to 7 and the movable colours are 1 to 8, hence the + 1. The last
            // unused entry then fills the gap, so no colour comes twice: a first draw of 2 gives
            // colour 3 and moves 7 into place 2, where a second draw of 2 would find colour 8.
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
    // From here the root view holds the block, which keeps the returned reference valid once the
    // local Ref is gone.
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
            // pickUp sets m_draggedBlock when it opens a slot and drop fills the slot before
            // clearing it, so a null entry has a dragged block to stand in.
            colorIDs[row][slot] = (block ? block : m_draggedBlock)->colorID();
        }
    }
    return colorIDs;
}

vision::arrangement::BoardOrder ColorIQViewController::boardOrder(const ColorIDs& colorIDs)
{
    vision::arrangement::BoardOrder order {};
    for (int row = 0; row < rowCount; ++row) {
        // Shifts the index down past the fixed end: slot 1 goes to place 0, slot 8 to place 7.
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot)
            order[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot - firstMovableSlot)] = colorIDs[row][slot];
    }
    return order;
}

std::int32_t ColorIQViewController::scoreOfArrangement(const ColorIDs& colorIDs)
{
    return vision::arrangement::boardScore(boardOrder(colorIDs));
}

void ColorIQViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void ColorIQViewController::showResultAction()
{
    Ref result = KWViewUtil::initWithNibNameUsingClassName<ColorIQResultViewController>();
    // One reading serves both the score and the analysis, so they describe the same board.
    ColorIDs colorIDs = arrangement();
    result->setScore(scoreOfArrangement(colorIDs));
    // Every slot holds a block between drags, so each row is a permutation and the analysis exists.
    if (std::optional analysis = vision::arrangement::analyseArrangement(boardOrder(colorIDs)))
        result->setAnalysis(*analysis);
    // The push comes last because the result screen reads its score and analysis once, on loading.
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(result, kCATransitionMoveIn, kCATransitionFromTop);
}

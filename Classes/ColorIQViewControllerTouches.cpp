// The board's drag: a movable block is picked up, follows the finger while its row's open slot
// moves towards it one neighbour at a time, and drops into the open slot of its own row.
#include "Classes/ColorIQView.h"
#include "Classes/ColorIQViewController.h"

#include "Platform/Foundation/NSLog.h"
#include "Platform/UIKit/UITouchSet.h"

namespace {

// The dragged block shows enlarged and a little left of the finger, so that the finger does not
// hide it.
constexpr CGFloat liftedScale = 1.4f;
constexpr CGFloat fingerOffset = 20;
constexpr CGFloat slotPitch = 46;
constexpr double glideDuration = 0.2;

// Rows are 50 points apart, counted from the right edge of row 0.
constexpr float rightEdgeOfFirstRow = 313;
constexpr float rowPitch = 50;

}

ColorIQView* ColorIQViewController::movableBlockTouched(const UITouch& touch) const
{
    // The background, the fixed blocks and anything else start nothing.
    const UIView* touched = touch.view();
    for (const auto& row : m_colorBlockArray) {
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot) {
            if (touched && touched == row[slot])
                return row[slot];
        }
    }
    return nullptr;
}

UITouch* ColorIQViewController::draggingTouchIn(const UITouchSet& touches) const
{
    if (!m_draggingTouch || !touches.containsObject(*m_draggingTouch))
        return nullptr;
    return m_draggingTouch.get();
}

void ColorIQViewController::touchesBegan(const UITouchSet& touches, UIEvent*)
{
    UITouch* touch = touches.anyObject();
    if (!touch)
        return;
    ColorIQView* block = movableBlockTouched(*touch);
    // One drag at a time: a touch that begins while another drags starts nothing.
    if (!block || isDragging())
        return;
    pickUp(*block, *touch);
}

void ColorIQViewController::touchesMoved(const UITouchSet& touches, UIEvent*)
{
    if (UITouch* touch = draggingTouchIn(touches))
        drag(touch->locationInView(view()));
}

void ColorIQViewController::touchesEnded(const UITouchSet& touches, UIEvent*)
{
    if (draggingTouchIn(touches))
        drop();
}

void ColorIQViewController::touchesCancelled(const UITouchSet& touches, UIEvent*)
{
    if (draggingTouchIn(touches))
        drop();
}

void ColorIQViewController::pickUp(ColorIQView& block, UITouch& touch)
{
    // No other touch reaches the board until the drop; the block keeps its own.
    view()->setUserInteractionEnabled(false);
    block.setUserInteractionEnabled(true);
    CGPoint location = touch.locationInView(view());
    m_emptyBlockIndex = block.serialNumberInQueue();
    m_operatingRow = static_cast<std::int32_t>((rightEdgeOfFirstRow - location.x) / rowPitch);
    m_colorBlockArray[m_operatingRow][m_emptyBlockIndex] = nullptr;
    m_draggedBlock = &block;
    m_draggingTouch = &touch;
    NSLog("began 5");
    view()->bringSubviewToFront(block);
    block.setTransform(CGAffineTransformMakeScale(liftedScale, liftedScale));
    CGPoint center = block.center();
    block.setCenter(CGPointMake(center.x - fingerOffset, center.y));
}

void ColorIQViewController::drag(CGPoint location)
{
    m_draggedBlock->setCenter(CGPointMake(location.x - fingerOffset, location.y));
    // The neighbours' resting places count, also while they still glide there. The open slot
    // stays between the fixed ends.
    auto& row = m_colorBlockArray[m_operatingRow];
    const int open = m_emptyBlockIndex;
    // 1 when the finger has passed the centre of the block below the open slot, -1 the one above.
    int step = 0;
    if (open < lastMovableSlot && location.y > row[open + 1]->center().y)
        step = 1;
    else if (open > firstMovableSlot && location.y < row[open - 1]->center().y)
        step = -1;
    if (!step)
        return;
    // That neighbour moves into the open slot, which opens where it was.
    ColorIQView& neighbour = *row[open + step];
    glideNeighbour(neighbour, neighbour.center().y - static_cast<CGFloat>(step) * slotPitch);
    neighbour.setSerialNumberInQueue(neighbour.serialNumberInQueue() - step);
    row[open] = &neighbour;
    row[open + step] = nullptr;
    m_emptyBlockIndex += step;
}

void ColorIQViewController::glideNeighbour(ColorIQView& neighbour, CGFloat targetY)
{
    UIView::beginAnimations();
    UIView::setAnimationDuration(glideDuration);
    UIView::setAnimationTransition(UIViewAnimationTransition::None, view(), true);
    neighbour.setCenter(CGPointMake(neighbour.center().x, targetY));
    UIView::commitAnimations();
}

void ColorIQViewController::drop()
{
    ColorIQView& block = *m_draggedBlock;
    block.setTransform(CGAffineTransformIdentity);
    block.setFrame(restingFrame(m_operatingRow, m_emptyBlockIndex));
    m_colorBlockArray[m_operatingRow][m_emptyBlockIndex] = &block;
    block.setSerialNumberInQueue(m_emptyBlockIndex);
    m_draggedBlock = nullptr;
    m_draggingTouch = nullptr;
    view()->setUserInteractionEnabled(true);
}

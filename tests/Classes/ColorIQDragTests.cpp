// Dragging a block of the colour ordering board: pick-up, steps of the open slot, the neighbours'
// glide, the drop, and the touches that must not start a second drag.
#include "ColorIQFixture.h"

#include "Platform/UIKit/UITouchSet.h"

namespace {

// Each test starts with the board open. Touches are sent in window coordinates while blocks are
// compared in the root view's, so the two helpers must not be mixed: below() gives the first,
// restingCenterY() the second.
class ColorIQDrag : public ColorIQFixture {
protected:
    void SetUp() override
    {
        ColorIQFixture::SetUp();
        openBoard();
    }

    // A movable block's centre in the window, and the same point lower by `dy`.
    CGPoint below(int row, int slot, CGFloat dy) const
    {
        CGPoint center = centerOfSlot(row, slot);
        return CGPointMake(center.x, center.y + dy);
    }
    CGFloat restingCenterY(int row, int slot) const { return CGRectGetMidY(ColorIQViewController::slotFrame(row, slot)); }
};

TEST_F(ColorIQDrag, PickingUpAndDroppingInPlaceLeavesTheBlockInItsSlot)
{
    // Kept as a reference because blockAt() gives null for the slot of a lifted block; comparing
    // its address after the drop proves that the same view came back.
    ColorIQView& picked = block(2, 5);
    const int colorID = picked.colorID();
    const CGPoint restingCenter = picked.center();
    m_touches.down(centerOfSlot(2, 5));

    EXPECT_TRUE(m_board->isDragging());
    EXPECT_EQ(m_board->operatingRow(), 2);
    EXPECT_EQ(m_board->emptyBlockIndex(), 5);
    EXPECT_EQ(m_board->blockAt(2, 5), nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string> { "began 5" }));
    // Lifted: in front of everything, enlarged and a little left of the finger.
    EXPECT_EQ(m_board->view()->subviews().back().ptr(), &picked);
    EXPECT_EQ(picked.transform(), CGAffineTransformMakeScale(1.4f, 1.4f));
    EXPECT_EQ(picked.center(), CGPointMake(restingCenter.x - 20, restingCenter.y));
    EXPECT_FALSE(m_board->view()->isUserInteractionEnabled());
    EXPECT_TRUE(picked.isUserInteractionEnabled());

    m_touches.up(centerOfSlot(2, 5));
    expectResting();
    EXPECT_EQ(&block(2, 5), &picked);
    EXPECT_EQ(picked.colorID(), colorID);
}

TEST_F(ColorIQDrag, APickUpAnywhereOnABlockTakesTheBlocksRow)
{
    for (int row = 0; row < 4; ++row) {
        CGRect frame = ColorIQViewController::slotFrame(row, 4);
        // Half a point inside two opposite corners, so that the touch is surely within the block.
        // The lower corner lies 21 points below the centre, short of the next centre 46 points
        // down, so the open slot stays at 4.
        for (CGPoint corner : { CGPointMake(CGRectGetMinX(frame) + 0.5f, CGRectGetMinY(frame) + 0.5f),
                 CGPointMake(CGRectGetMaxX(frame) - 0.5f, CGRectGetMaxY(frame) - 0.5f) }) {
            ColorIQView& picked = block(row, 4);
            m_touches.down(inWindow(corner));
            EXPECT_EQ(m_board->operatingRow(), row);
            EXPECT_EQ(m_board->blockAt(row, 4), nullptr);
            m_touches.up(inWindow(corner));
            expectResting();
            EXPECT_EQ(&block(row, 4), &picked);
        }
    }
}

TEST_F(ColorIQDrag, TheBlockFollowsTheFingerTwentyPointsToItsLeftAnywhere)
{
    ColorIQView& picked = block(1, 4);
    m_touches.down(centerOfSlot(1, 4));
    for (CGPoint finger : { CGPointMake(40, 300), CGPointMake(300, 30), CGPointMake(-30, 600) }) {
        m_touches.move(finger);
        // A null view stands for the window; the finger has to be brought into the root view's
        // coordinates, in which the block's centre is given.
        CGPoint inRoot = m_board->view()->convertPointFromView(finger, nullptr);
        EXPECT_EQ(picked.center(), CGPointMake(inRoot.x - 20, inRoot.y));
    }
    m_touches.up(CGPointMake(-30, 600));
}

TEST_F(ColorIQDrag, ASlowDragPastTheNextCentreLiftsThatBlockOneSlotAndBack)
{
    ColorIQView& picked = block(0, 3);
    ColorIQView& next = block(0, 4);
    m_touches.down(centerOfSlot(0, 3));
    // On the neighbour's centre nothing happens yet: the test is strict.
    m_touches.move(centerOfSlot(0, 4));
    EXPECT_EQ(m_board->emptyBlockIndex(), 3);
    EXPECT_EQ(next.center().y, restingCenterY(0, 4));

    m_touches.move(below(0, 4, 1));
    EXPECT_EQ(m_board->emptyBlockIndex(), 4);
    // The centre takes its end value at once: 46 points is the distance between slots, so this is
    // slot 3's resting centre. The layer's presented geometry, read below, is what travels.
    EXPECT_EQ(next.center().y, restingCenterY(0, 4) - 46);
    EXPECT_EQ(next.center().x, CGRectGetMidX(ColorIQViewController::slotFrame(0, 4)));
    EXPECT_EQ(next.serialNumberInQueue(), 3);
    EXPECT_EQ(m_board->blockAt(0, 3), &next);
    EXPECT_EQ(m_board->blockAt(0, 4), nullptr);
    // It is drawn gliding there over 0.2 s while the drag goes on.
    m_touches.advance(0.1);
    float shownY = next.layer().presentedGeometry().position.y;
    EXPECT_GT(shownY, restingCenterY(0, 3));
    EXPECT_LT(shownY, restingCenterY(0, 4));
    // 0.1 and 0.15 make 0.25 s, past the end of the 0.2 s glide, so the shown position has reached
    // the final one.
    m_touches.advance(0.15);
    EXPECT_EQ(next.layer().presentedGeometry().position.y, restingCenterY(0, 3));

    // Back up past its new centre: it glides down again.
    m_touches.move(below(0, 3, -1));
    EXPECT_EQ(m_board->emptyBlockIndex(), 3);
    EXPECT_EQ(next.center().y, restingCenterY(0, 4));
    EXPECT_EQ(next.serialNumberInQueue(), 4);
    EXPECT_EQ(m_board->blockAt(0, 4), &next);

    m_touches.up(below(0, 3, -1));
    expectResting();
    EXPECT_EQ(&block(0, 3), &picked);
    EXPECT_EQ(&block(0, 4), &next);
}

TEST_F(ColorIQDrag, ANeighbourStillGlidingCountsInItsNewSlot)
{
    ColorIQView& next = block(3, 2);
    m_touches.down(centerOfSlot(3, 1));
    m_touches.move(below(3, 2, 1));
    ASSERT_EQ(m_board->emptyBlockIndex(), 2);
    // Straight back above the neighbour's new resting centre, before it has got there.
    m_touches.advance(0.05);
    // The neighbour's centre is already that of slot 1, though after 0.05 s of the 0.2 s it is
    // still drawn on its way. One point above that centre is therefore enough to send it back to
    // slot 2.
    m_touches.move(below(3, 1, -1));
    EXPECT_EQ(m_board->emptyBlockIndex(), 1);
    EXPECT_EQ(next.center().y, restingCenterY(3, 2));
    m_touches.up(below(3, 1, -1));
    m_touches.advance(0.3);
    expectResting();
}

TEST_F(ColorIQDrag, EachMoveEventStepsTheOpenSlotAtMostOnceAndNeverOntoAFixedBlock)
{
    ColorIQView& top = block(1, 0);
    ColorIQView& bottom = block(1, 9);
    m_touches.down(centerOfSlot(1, 1));
    // Far below the board: one step per move event, until the open slot is the last movable one.
    const CGPoint farBelow = below(1, 9, 200);
    // The finger is past all the centres at once, so what limits the steps is one per event: seven
    // moves take the open slot from 1 to 8, and the last two leave it there because slot 9 holds a
    // fixed block.
    for (int expected : { 2, 3, 4, 5, 6, 7, 8, 8, 8 }) {
        m_touches.move(farBelow);
        EXPECT_EQ(m_board->emptyBlockIndex(), expected);
    }
    const CGPoint farAbove = below(1, 0, -200);
    // The same on the way up: seven moves from 8 to 1, then two that must not push the fixed block
    // out of slot 0.
    for (int expected : { 7, 6, 5, 4, 3, 2, 1, 1, 1 }) {
        m_touches.move(farAbove);
        EXPECT_EQ(m_board->emptyBlockIndex(), expected);
    }
    EXPECT_EQ(top.frame(), ColorIQViewController::slotFrame(1, 0));
    EXPECT_EQ(bottom.frame(), ColorIQViewController::slotFrame(1, 9));
    EXPECT_EQ(m_board->blockAt(1, 0), &top);
    EXPECT_EQ(m_board->blockAt(1, 9), &bottom);
    m_touches.up(farAbove);
    m_touches.advance(0.3);
    expectResting();
}

TEST_F(ColorIQDrag, AFastDragAcrossTheRowMovesItsBlockOneSlotPerMove)
{
    const std::vector<ColorIQView*> row { &block(2, 1), &block(2, 2), &block(2, 3), &block(2, 4), &block(2, 5), &block(2, 6),
        &block(2, 7), &block(2, 8) };
    // From slot 2 to below slot 8 in three moves: the open slot gets to 5, not further.
    m_touches.down(centerOfSlot(2, 2));
    m_touches.move(below(2, 5, 0));
    m_touches.move(below(2, 7, 0));
    m_touches.move(below(2, 8, 30));
    // Each move passes the next centre and earns one step: 2 to 3, 3 to 4, 4 to 5. Lifting the
    // finger below slot 8 adds none.
    EXPECT_EQ(m_board->emptyBlockIndex(), 5);
    m_touches.up(below(2, 8, 30));
    m_touches.advance(0.3);
    expectResting();
    // The blocks from slots 3, 4 and 5 have each moved up by one and the dragged one, row[1], sits
    // in slot 5; slot 1 and slots 6 to 8 are untouched.
    const std::vector<ColorIQView*> expected { row[0], row[2], row[3], row[4], row[1], row[5], row[6], row[7] };
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(&block(2, slot), expected[slot - 1]) << slot;
}

TEST_F(ColorIQDrag, ADropAnywhereFallsIntoTheOpenSlotOfTheBlocksOwnRow)
{
    const struct {
        const char* name;
        CGPoint drop;
    } drops[] = {
        { "over another row", centerOfSlot(3, 6) },
        { "over the tool bar", { 50, 240 } },
        { "far outside the screen", { 900, -300 } },
    };
    for (const auto& test : drops) {
        SCOPED_TRACE(test.name);
        // Looked up again in each case, since the board is not reset and an earlier drop may have
        // put another block in slot 2.
        ColorIQView& picked = block(1, 2);
        m_touches.down(centerOfSlot(1, 2));
        m_touches.move(below(1, 3, 1));
        m_touches.move(test.drop);
        // Read after the last move, because that move can step the slot too. The point at y -300
        // lies above the board, so it takes the open slot from 3 back to 2.
        const int open = m_board->emptyBlockIndex();
        m_touches.up(test.drop);
        m_touches.advance(0.3);
        expectResting();
        EXPECT_EQ(&block(1, open), &picked);
        EXPECT_EQ(picked.frame(), ColorIQViewController::slotFrame(1, open));
    }
}

TEST_F(ColorIQDrag, ACancelledDragEndsLikeADrop)
{
    ColorIQView& picked = block(0, 6);
    m_touches.down(centerOfSlot(0, 6));
    m_touches.move(below(0, 7, 1));
    ASSERT_EQ(m_board->emptyBlockIndex(), 7);
    // The cancel must drop the block into slot 7, which is open, and not send it back to slot 6
    // where it came from.
    m_touches.cancel(below(0, 7, 1));
    m_touches.advance(0.3);
    expectResting();
    EXPECT_EQ(&block(0, 7), &picked);

    // The board takes the next drag as usual.
    ColorIQView& next = block(0, 2);
    m_touches.down(centerOfSlot(0, 2));
    EXPECT_TRUE(m_board->isDragging());
    EXPECT_EQ(m_board->view()->subviews().back().ptr(), &next);
    m_touches.up(centerOfSlot(0, 2));
    expectResting();
}

TEST_F(ColorIQDrag, ASecondTouchWhileOneDragsStartsNothing)
{
    ColorIQView& picked = block(1, 3);
    ColorIQView& other = block(2, 5);
    m_touches.down(centerOfSlot(1, 3));

    // A second finger does not reach the board at all while it drags.
    const std::uintptr_t secondFinger = TouchSimulator::firstFinger + 1;
    m_touches.down(centerOfSlot(2, 5), secondFinger);
    m_touches.move(below(2, 7, 1), secondFinger);
    m_touches.up(below(2, 7, 1), secondFinger);
    EXPECT_EQ(m_board->operatingRow(), 1);
    EXPECT_EQ(m_board->emptyBlockIndex(), 3);
    EXPECT_EQ(other.frame(), ColorIQViewController::slotFrame(2, 5));

    // Nor does a touch that began on another block at the same moment as the drag's.
    Ref simultaneous = makeRef<UITouch>(*m_window, other, centerOfSlot(2, 5), m_touches.now(), 1u);
    m_board->touchesBegan(UITouchSet(simultaneous), nullptr);
    // Were it taken for the drag's touch, this move would carry the lifted block away and its end
    // would finish the drag, which the checks below would show.
    simultaneous->update(UITouchPhase::Moved, below(2, 7, 1), m_touches.now());
    m_board->touchesMoved(UITouchSet(simultaneous), nullptr);
    simultaneous->update(UITouchPhase::Ended, below(2, 7, 1), m_touches.now());
    m_board->touchesEnded(UITouchSet(simultaneous), nullptr);
    EXPECT_TRUE(m_board->isDragging());
    EXPECT_EQ(m_board->operatingRow(), 1);
    EXPECT_EQ(m_board->emptyBlockIndex(), 3);
    EXPECT_EQ(other.transform(), CGAffineTransformIdentity);
    // Picking up a block logs one line, so a single entry means that no second drag began.
    EXPECT_EQ(m_log.size(), 1u);

    m_touches.move(below(1, 4, 1));
    EXPECT_EQ(m_board->emptyBlockIndex(), 4);
    m_touches.up(below(1, 4, 1));
    m_touches.advance(0.3);
    expectResting();
    EXPECT_EQ(&block(1, 4), &picked);
    EXPECT_EQ(&block(2, 5), &other);
}

}

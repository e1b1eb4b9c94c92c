/*
 * Opens the colour ordering board the way a user does, through the home menu, and gives the tests
 * built on it their window coordinates and their check of a board at rest. SetUp routes log
 * messages into m_log until TearDown takes the hook away. openBoard has to run before the other
 * helpers, because they read m_board, which it sets.
 */
#include "ColorIQFixture.h"

#include "Platform/Foundation/NSLog.h"

#include <algorithm>
#include <cstdlib>

void ColorIQFixture::SetUp()
{
    HomeFixture::SetUp();
    // The hook holds this fixture's address, so it must not outlive the test; TearDown replaces it
    // with an empty one.
    NSLogSetHook([this](std::string_view message) { m_log.emplace_back(message); });
}

void ColorIQFixture::TearDown()
{
    NSLogSetHook({});
    HomeFixture::TearDown();
}

ColorIQViewController& ColorIQFixture::openBoard(unsigned seed)
{
    // Seeding comes before the tap, so that what the board draws from rand() while opening repeats
    // for the same seed.
    std::srand(seed);
    UIView* entry = viewNamed("Color IQ");
    EXPECT_TRUE(entry);
    if (entry)
        m_touches.tap(*entry);
    m_touches.advance(switchSeconds);
    m_board = dynamic_cast<ColorIQViewController*>(&m_stack->topViewController());
    EXPECT_TRUE(m_board) << "the top screen is " << m_stack->topViewController().className();
    return *m_board;
}

CGPoint ColorIQFixture::inWindow(CGPoint inRootView) const
{
    return m_board->view()->convertPointToView(inRootView, nullptr);
}

CGPoint ColorIQFixture::centerOfSlot(int row, int slot) const
{
    CGRect frame = ColorIQViewController::slotFrame(row, slot);
    return inWindow(CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame)));
}

void ColorIQFixture::expectResting() const
{
    ASSERT_TRUE(m_board);
    EXPECT_FALSE(m_board->isDragging());
    EXPECT_TRUE(m_board->view()->isUserInteractionEnabled());
    for (int row = 0; row < ColorIQViewController::rowCount; ++row) {
        std::vector<int> movable;
        for (int slot = 0; slot < ColorIQViewController::slotCount; ++slot) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", slot " << slot);
            ColorIQView* block = m_board->blockAt(row, slot);
            ASSERT_TRUE(block);
            EXPECT_EQ(block->serialNumberInQueue(), slot);
            EXPECT_EQ(block->frame(), ColorIQViewController::slotFrame(row, slot));
            EXPECT_EQ(block->transform(), CGAffineTransformIdentity);
            EXPECT_EQ(block->superview(), m_board->view());
            if (slot == 0 || slot == ColorIQViewController::slotCount - 1)
                EXPECT_EQ(block->colorID(), 0);
            else
                movable.push_back(block->colorID());
        }
        // Sorting drops the order, so every arrangement passes, while a lost or doubled colour
        // fails.
        std::sort(movable.begin(), movable.end());
        EXPECT_EQ(movable, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 })) << "row " << row;
    }
}

std::vector<ColorIQView*> ColorIQFixture::blocksBySlot() const
{
    std::vector<ColorIQView*> blocks;
    for (int row = 0; row < ColorIQViewController::rowCount; ++row) {
        for (int slot = 0; slot < ColorIQViewController::slotCount; ++slot)
            blocks.push_back(m_board->blockAt(row, slot));
    }
    return blocks;
}

#pragma once

#include "Classes/ColorIQView.h"
#include "Classes/ColorIQViewController.h"
#include "HomeFixture.h"

#include <string>
#include <vector>

// The colour ordering board opened from the home menu, rand() seeded first, with what the
// application logs recorded. Points are in the window unless a name says otherwise.
class ColorIQFixture : public HomeFixture {
protected:
    using ColorIDs = ColorIQViewController::ColorIDs;
    static constexpr double switchSeconds = 0.6;

    void SetUp() override;
    void TearDown() override;

    // Taps the home menu's entry and waits for the board to have moved in.
    ColorIQViewController& openBoard(unsigned seed = 1);
    ColorIQView& block(int row, int slot) const { return *m_board->blockAt(row, slot); }

    CGPoint inWindow(CGPoint inRootView) const;
    CGPoint centerOfSlot(int row, int slot) const;

    // No drag in progress: every slot filled by its block, untransformed at its slot's frame, and
    // each row's movable blocks holding colours 1 to 8.
    void expectResting() const;
    // The blocks by slot, to see that nothing moved.
    std::vector<ColorIQView*> blocksBySlot() const;

    // Not owned: the stack owns the board.
    ColorIQViewController* m_board { nullptr };
    std::vector<std::string> m_log;
};

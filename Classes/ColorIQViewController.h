#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "VisionScience/arrangement/BoardOrder.h"

#include <array>
#include <cstdint>

class ColorIQView;
class UIColor;
class UIImageView;
class UITouch;

// The colour ordering board: four rows of ten colour blocks, each row a run of colours in small
// even steps. The blocks at both ends of a row are fixed; the eight between them start shuffled,
// and the user drags them within their row back into order. A row is laid out as a column of the
// screen, slot 0 at the top.
class ColorIQViewController : public KWViewController {
public:
    static constexpr int rowCount = vision::arrangement::rowCount;
    static constexpr int slotCount = vision::arrangement::slotCount;
    static constexpr int firstMovableSlot = vision::arrangement::firstMovableSlot;
    static constexpr int lastMovableSlot = vision::arrangement::lastMovableSlot;
    using ColorIDs = std::array<std::array<std::int32_t, slotCount>, rowCount>;

    // Loads the view at once and builds the board, shuffling each row with rand().
    explicit ColorIQViewController(NibNamedAfterClass = NibNamedAfterClass::Yes);
    ~ColorIQViewController() override;
    static void registerClass();

    // Where the block of a slot rests on the board's background picture.
    static CGRect slotFrame(int row, int slot);
    // The same in the root view, where the board may stand lower on a taller screen.
    CGRect restingFrame(int row, int slot);
    // The colour of a row's colour index 0 to 9.
    UIColor& colorAt(int row, int colorIndex) const { return *m_colorArray[row][colorIndex]; }
    // The block resting in a slot; null for the slot left open by the block being dragged.
    ColorIQView* blockAt(int row, int slot) const { return m_colorBlockArray[row][slot]; }
    // The colour indices of the blocks in their slots; needs every slot filled.
    ColorIDs arrangement() const;
    // The colour indices of the movable slots, as the analysis of an arrangement takes them.
    static vision::arrangement::BoardOrder boardOrder(const ColorIDs&);
    // The sum over the rows of how far each neighbouring pair of slots 1 to 7 is from being one
    // colour step apart: 0 when every row runs in order, either way round.
    static std::int32_t scoreOfArrangement(const ColorIDs&);

    bool isDragging() const { return m_draggedBlock != nullptr; }
    std::int32_t emptyBlockIndex() const { return m_emptyBlockIndex; }
    std::int32_t operatingRow() const { return m_operatingRow; }

    void touchesBegan(const UITouchSet&, UIEvent*) override;
    void touchesMoved(const UITouchSet&, UIEvent*) override;
    void touchesEnded(const UITouchSet&, UIEvent*) override;
    // Ends like a drop, so that the board never stays without touches or with an open slot.
    void touchesCancelled(const UITouchSet&, UIEvent*) override;

    // Back to the home menu.
    void backAction();
    // Scores the arrangement and shows the result screen above the board.
    void showResultAction();

private:
    void makeColors();
    void makeBlocks();
    ColorIQView& addBlock(int row, int slot, UIColor&);
    // The movable block a touch began on; null for the background, a fixed block or anything else.
    ColorIQView* movableBlockTouched(const UITouch&) const;
    // The touch of the drag in progress, when the set holds it.
    UITouch* draggingTouchIn(const UITouchSet&) const;
    void pickUp(ColorIQView&, UITouch&);
    void drag(CGPoint);
    void glideNeighbour(ColorIQView&, CGFloat targetY);
    void drop();

    std::int32_t m_emptyBlockIndex { 0 };
    std::int32_t m_operatingRow { 0 };
    std::array<std::array<RefPtr<UIColor>, slotCount>, rowCount> m_colorArray;
    // The root view owns the blocks; this table only says which block rests where.
    std::array<std::array<ColorIQView*, slotCount>, rowCount> m_colorBlockArray {};
    RefPtr<UIImageView> m_toolBarView;
    RefPtr<UIImageView> m_backgroundView;
    // The block being dragged and the touch that carries it.
    ColorIQView* m_draggedBlock { nullptr };
    RefPtr<UITouch> m_draggingTouch;
};

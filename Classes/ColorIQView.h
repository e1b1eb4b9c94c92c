#pragma once

#include "Platform/UIKit/UIView.h"

#include <cstdint>

// One colour block of the colour ordering board. It shows only its background colour and handles
// no touches itself: they go on to the board.
class ColorIQView : public UIView {
public:
    using UIView::UIView;

    // The position of the block's colour in its row's run of colours; the fixed end blocks keep 0.
    std::int32_t colorID() const { return m_colorID; }
    void setColorID(std::int32_t colorID) { m_colorID = colorID; }
    // The slot (0 to 9) the block rests in.
    std::int32_t serialNumberInQueue() const { return m_serialNumberInQueue; }
    void setSerialNumberInQueue(std::int32_t slot) { m_serialNumberInQueue = slot; }

private:
    std::int32_t m_colorID { 0 };
    std::int32_t m_serialNumberInQueue { 0 };
};

#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <cstdint>

// One tap report, carried from the touch's end to its delayed delivery.
class Argument4TapAwareView : public NSObject {
public:
    uint32_t tapCount() const { return m_tapCount; }
    void setTapCount(uint32_t tapCount) { m_tapCount = tapCount; }
    // In the scroll view's content coordinates.
    CGPoint locationInView() const { return m_locationInView; }
    void setLocationInView(CGPoint location) { m_locationInView = location; }

private:
    uint32_t m_tapCount { 0 };
    CGPoint m_locationInView;
};

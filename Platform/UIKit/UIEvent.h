#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UITouchSet.h"

// One change of the touches on the screen.
class UIEvent : public NSObject {
public:
    UIEvent(UITouchSet allTouches, double timestamp)
        : m_allTouches(std::move(allTouches))
        , m_timestamp(timestamp)
    {
    }

    // Every touch on the screen, also those that did not change.
    const UITouchSet& allTouches() const { return m_allTouches; }
    double timestamp() const { return m_timestamp; }

private:
    UITouchSet m_allTouches;
    double m_timestamp;
};

/*
 * Records each touch message a view receives, so that a test can compare what reached it with what
 * it expected. The four touch handlers go through record, which stores an entry and answers
 * whether the base class gets the message too; only then does it travel further up the responder
 * chain.
 */
#pragma once

#include "Platform/UIKit/UIEvent.h"
#include "Platform/UIKit/UIView.h"

#include <string>
#include <vector>

// A view that writes down the touch messages it gets ("began", "moved", "ended", "cancelled"),
// each with the tap count, and optionally passes them on up the responder chain.
class TouchRecorder : public UIView {
public:
    explicit TouchRecorder(const CGRect& frame = CGRectZero, bool passesOn = false)
        : UIView(frame)
        , m_passesOn(passesOn)
    {
    }

    struct Entry {
        std::string message;
        unsigned tapCount;
        CGPoint location;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    std::vector<std::string> messages() const
    {
        std::vector<std::string> result;
        // Leaves out tap counts and locations, for tests that care only about the order of
        // messages.
        for (const auto& entry : entries)
            result.push_back(entry.message);
        return result;
    }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override
    {
        if (record("began", touches))
            UIView::touchesBegan(touches, event);
    }
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override
    {
        if (record("moved", touches))
            UIView::touchesMoved(touches, event);
    }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override
    {
        if (record("ended", touches))
            UIView::touchesEnded(touches, event);
    }
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override
    {
        if (record("cancelled", touches))
            UIView::touchesCancelled(touches, event);
    }

private:
    // Whether to pass the message on.
    bool record(const char* message, const UITouchSet& touches)
    {
        UITouch* touch = touches.anyObject();
        // Takes one touch per message, located in this view's own coordinates; an empty set gives
        // tap count 0 and the zero point.
        entries.push_back({ message, touch ? touch->tapCount() : 0, touch ? touch->locationInView(this) : CGPointZero });
        return m_passesOn;
    }

    bool m_passesOn;
};

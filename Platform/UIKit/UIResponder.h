#pragma once

#include "Platform/Foundation/NSObject.h"

class UIEvent;
class UITouchSet;

// Receives touches. What a responder does not handle goes on to its next responder: a view,
// then its screen if it is that screen's root view, then its superview, ..., the window and the
// application.
class UIResponder : public NSObject {
public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual void touchesBegan(const UITouchSet&, UIEvent*);
    virtual void touchesMoved(const UITouchSet&, UIEvent*);
    virtual void touchesEnded(const UITouchSet&, UIEvent*);
    virtual void touchesCancelled(const UITouchSet&, UIEvent*);
};

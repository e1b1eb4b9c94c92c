#pragma once

#include "Platform/UIKit/UIBackend.h"

#include <cstdint>
#include <string>
#include <vector>

class UIWindow;

// Runs the application in a browser page: the window's surface is shown in the page's canvas,
// touches and the mouse come from the canvas, and the run loop turns once per animation frame
// of the page on the browser's clock.
class WebBackend final : public UIBackend {
public:
    WebBackend();

    float scale() const override { return m_scale; }
    float nativeScale() const override { return m_nativeScale; }
    int run(UIApplication&) override;
    void windowDidDisplay(CGRect dirty) override;

    // The page's script asks for these (the script driver's `tree` and `stack` answers).
    std::string viewTreeJSON() const;
    std::string screenStackJSON() const;
    std::string centerOfViewShowingJSON(const std::string& text) const;
    // The screen readers' mirror of the visible views.
    std::string accessibleElementsJSON() const;
    // What a screen reader's press of a mirrored button does: a tap at that point.
    void press(CGPoint);
    // Milliseconds of the longest turn since the last call.
    double takeLongestTurn();

    // Touches wait, in order, until the page has fetched the content the screens read.
    void sendTouch(uintptr_t identifier, int phase, CGPoint);
    void contentDidArrive();
    void turn();

private:
    struct HeldTouch {
        uintptr_t identifier;
        int phase;
        CGPoint point;
    };

    UIWindow* window() const;
    void deliverTouch(const HeldTouch&);

    float m_scale { 2 };
    float m_nativeScale { 2 };
    UIApplication* m_application { nullptr };
    double m_longestTurn { 0 };
    bool m_contentArrived { false };
    std::vector<HeldTouch> m_heldTouches;
};

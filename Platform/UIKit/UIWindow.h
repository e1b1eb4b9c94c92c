#pragma once

#include "Platform/UIKit/UIStatusBar.h"
#include "Platform/UIKit/UITouch.h"
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CGContext;

// The application's one window: the root of the view tree, the surface it is drawn into, and
// the place where touches come in. It draws the status bar above the application frame.
class UIWindow : public UIView, private CALayerHost {
public:
    // A tap starts a new sequence unless it begins this soon after the previous tap ended and
    // this close to where it ended.
    static constexpr double tapSequenceInterval = 0.35;
    static constexpr CGFloat tapSequenceDistance = 30;

    // The screen's bounds when no frame is given.
    UIWindow();
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    // The class's table in the class registry: its layout element and attributes.
    static void registerClass();

    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // One change of one touch, from the backend or a test. `identifier` tells the fingers apart;
    // `timestamp` is the run loop's time.
    void sendTouch(std::uintptr_t identifier, UITouchPhase, CGPoint locationInWindow, double timestamp);
    // A turn of the mouse wheel over the window at `locationInWindow`, asking the content under it
    // to move by (deltaX, deltaY) points: deltaY above 0 moves it down, bringing what lies above
    // into view; deltaX above 0 moves it right.
    void sendScrollWheel(CGPoint locationInWindow, CGFloat deltaX, CGFloat deltaY);
    // Ends every touch as cancelled (the window goes away or the system takes the screen).
    void cancelAllTouches(double timestamp);
    size_t activeTouchCount() const { return m_touches.size(); }

    // Pixels per point of the surface; changing it redraws everything.
    CGFloat scale() const { return m_scale; }
    void setScale(CGFloat);
    bool needsDisplay() const { return m_layoutPending || !m_dirtyRects.empty(); }
    // Lays out what asked for it and redraws the changed areas into the surface. Returns the
    // area redrawn, in points (empty when nothing changed).
    CGRect displayIfNeeded();
    // The picture of the window, drawn up to the last displayIfNeeded.
    CGContext& surface();
    // The areas waiting to be redrawn, in points.
    const std::vector<CGRect>& dirtyRects() const { return m_dirtyRects; }

    UIResponder* nextResponder() const override;

private:
    friend class UIView;
    void viewTreeNeedsLayout();
    void layerTreeNeedsDisplayInRect(const CGRect&) override;
    void addDirtyRect(const CGRect&);
    RefPtr<CGImage> pictureLastShown(const CGRect&) override;
    unsigned tapCountForTouchBeginning(CGPoint location, double timestamp) const;
    void deliver(UITouch&, UIEvent&);
    void offerTakeOver(UITouch&, UIEvent&);
    Ref<UIEvent> makeEvent(double timestamp) const;

    struct TapEnd {
        CGPoint location;
        double time { 0 };
        unsigned tapCount { 0 };
    };

    std::map<std::uintptr_t, Ref<UITouch>> m_touches;
    std::optional<TapEnd> m_lastTapEnd;
    RefPtr<CGContext> m_surface;
    CGFloat m_scale { 1 };
    std::vector<CGRect> m_dirtyRects;
    bool m_layoutPending { true };
    UIStatusBar m_statusBar;
};

/*
 * Turns raw touch changes into touch objects delivered to views, and gathers changed areas until
 * they are redrawn. A touch goes to the view hit when it began, unless an ancestor takes it over
 * on this or a later change. Layout and display requests only leave marks; displayIfNeeded lays
 * out first, then redraws the marked areas into a surface made on first use.
 */
#include "Platform/UIKit/UIWindow.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIEvent.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIStatusBar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t maximumDirtyRects = 8;

CGFloat area(const CGRect& rect)
{
    return rect.size.width * rect.size.height;
}

// Shared edges count as inside, so a rectangle contains its equal and a repeated area is dropped.
bool contains(const CGRect& outer, const CGRect& inner)
{
    return CGRectGetMinX(inner) >= CGRectGetMinX(outer) && CGRectGetMaxX(inner) <= CGRectGetMaxX(outer)
        && CGRectGetMinY(inner) >= CGRectGetMinY(outer) && CGRectGetMaxY(inner) <= CGRectGetMaxY(outer);
}

}

UIWindow::UIWindow()
    : UIWindow(UIScreen::mainScreen().bounds())
{
}

UIWindow::UIWindow(const CGRect& frame)
    : UIView(frame)
{
    layer().setHost(this);
    setHidden(true);
    m_statusBar.start(*this);
}

UIWindow::~UIWindow()
{
    // The layer holds a pointer to this window as its host, so it is cleared before the window
    // goes.
    layer().setHost(nullptr);
    if (UIApplication::sharedApplication().keyWindow() == this)
        UIApplication::sharedApplication().setKeyWindow(nullptr);
}

void UIWindow::makeKeyAndVisible()
{
    UIApplication::sharedApplication().setKeyWindow(this);
    setHidden(false);
    layerTreeNeedsDisplayInRect(bounds());
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication().keyWindow() == this;
}

UIResponder* UIWindow::nextResponder() const
{
    return &UIApplication::sharedApplication();
}

// Gives the tap count a new touch carries. After a single tap ending at 10.0 s, a touch 12 points
// away at 10.2 s counts 2, while one at 10.4 s counts 1 again. A timestamp earlier than the last
// tap's end also starts afresh.
unsigned UIWindow::tapCountForTouchBeginning(CGPoint location, double timestamp) const
{
    if (!m_lastTapEnd)
        return 1;
    double elapsed = timestamp - m_lastTapEnd->time;
    CGFloat dx = location.x - m_lastTapEnd->location.x;
    CGFloat dy = location.y - m_lastTapEnd->location.y;
    if (elapsed < 0 || elapsed > tapSequenceInterval || std::hypot(dx, dy) > tapSequenceDistance)
        return 1;
    return m_lastTapEnd->tapCount + 1;
}

void UIWindow::sendScrollWheel(CGPoint location, CGFloat deltaX, CGFloat deltaY)
{
    // Handlers run from here may drop the last outside reference to the window.
    Ref protectedThis { *this };
    // The innermost scroll view under the pointer that can move that way takes the turn.
    for (UIView* view = hitTest(location, nullptr); view; view = view->superview()) {
        if (auto* scrollView = dynamic_cast<UIScrollView*>(view); scrollView && scrollView->scrollWheel(deltaX, deltaY))
            return;
    }
}

Ref<UIEvent> UIWindow::makeEvent(double timestamp) const
{
    UITouchSet all;
    for (const auto& [identifier, touch] : m_touches)
        all.addObject(touch);
    return makeRef<UIEvent>(std::move(all), timestamp);
}

// Began hit-tests and records a touch; other phases for an identifier with no recorded touch are
// ignored. A touch that hits no view isn't recorded, so its later changes are ignored too.
void UIWindow::sendTouch(std::uintptr_t identifier, UITouchPhase phase, CGPoint location, double timestamp)
{
    Ref protectedThis { *this };
    auto existing = m_touches.find(identifier);
    if (phase == UITouchPhase::Began) {
        // A finger that is already down cannot begin again; its earlier touch ends here.
        if (existing != m_touches.end())
            sendTouch(identifier, UITouchPhase::Cancelled, existing->second->locationInWindow(), timestamp);
        Ref event = makeEvent(timestamp);
        UIView* view = hitTest(location, event.ptr());
        if (!view)
            return;
        Ref touch = makeRef<UITouch>(*this, *view, location, timestamp, tapCountForTouchBeginning(location, timestamp));
        m_touches.emplace(identifier, touch);
        // The first event was built for hit testing, before the touch existed; this one includes
        // it.
        event = makeEvent(timestamp);
        deliver(touch, event);
        return;
    }
    if (existing == m_touches.end())
        return;
    Ref touch = existing->second;
    if (phase == UITouchPhase::Stationary)
        phase = UITouchPhase::Moved;
    touch->update(phase, location, timestamp);
    // Built before the erase, so the event for an ending touch still lists it. The erase comes
    // before delivery, so a handler that calls cancelAllTouches doesn't end the same touch twice.
    Ref event = makeEvent(timestamp);
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled)
        m_touches.erase(identifier);
    if (phase == UITouchPhase::Ended) {
        // A touch that wandered off is a drag, not a tap: the next tap starts afresh.
        CGPoint start = touch->startLocationInWindow();
        // Compares the start and end points; 18 points across and 24 down is exactly 30 and still
        // a tap.
        bool wasTap = std::hypot(location.x - start.x, location.y - start.y) <= tapSequenceDistance;
        if (wasTap)
            m_lastTapEnd = TapEnd { location, timestamp, touch->tapCount() };
        else
            m_lastTapEnd.reset();
    } else if (phase == UITouchPhase::Cancelled)
        m_lastTapEnd.reset();
    deliver(touch, event);
}

void UIWindow::cancelAllTouches(double timestamp)
{
    // sendTouch erases from the map, so the identifiers are copied first, and each is looked up
    // again in case a handler has already ended that touch.
    std::vector<std::uintptr_t> identifiers;
    for (const auto& [identifier, touch] : m_touches)
        identifiers.push_back(identifier);
    for (auto identifier : identifiers) {
        auto touch = m_touches.find(identifier);
        if (touch != m_touches.end())
            sendTouch(identifier, UITouchPhase::Cancelled, touch->second->locationInWindow(), timestamp);
    }
}

// Asks the ancestors from the nearest outwards; the first to accept becomes the touch's view.
// Later changes ask only the views above it.
void UIWindow::offerTakeOver(UITouch& touch, UIEvent& event)
{
    for (UIView* ancestor = touch.view()->superview(); ancestor; ancestor = ancestor->superview()) {
        Ref protectedAncestor { *ancestor };
        if (!ancestor->takesOverTouch(touch, &event))
            continue;
        // On Began the old view has been told nothing yet, so it needs no cancel. Later, it is
        // sent a cancel under a borrowed phase, which is then put back so that deliver passes the
        // real change to the new owner.
        if (touch.view() != ancestor && touch.phase() != UITouchPhase::Began) {
            UITouchPhase phase = touch.phase();
            Ref previousOwner { *touch.view() };
            touch.setPhase(UITouchPhase::Cancelled);
            previousOwner->touchesCancelled(UITouchSet(touch), &event);
            touch.setPhase(phase);
        }
        touch.setView(*ancestor);
        return;
    }
}

void UIWindow::deliver(UITouch& touch, UIEvent& event)
{
    Ref protectedTouch { touch };
    offerTakeOver(touch, event);
    // Read after the offer, since the touch may have a new view by now.
    Ref view { *touch.view() };
    UITouchSet touches(touch);
    switch (touch.phase()) {
    case UITouchPhase::Began:
        view->touchesBegan(touches, &event);
        break;
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary:
        view->touchesMoved(touches, &event);
        break;
    case UITouchPhase::Ended:
        view->touchesEnded(touches, &event);
        break;
    case UITouchPhase::Cancelled:
        view->touchesCancelled(touches, &event);
        break;
    }
}

void UIWindow::viewTreeNeedsLayout()
{
    m_layoutPending = true;
}

void UIWindow::layerTreeNeedsDisplayInRect(const CGRect& rect)
{
    // Rounds outwards to whole points: x from 10.4 to 15.6 becomes 10 to 16.
    CGRect clipped = CGRectIntersection(CGRectIntegral(rect), bounds());
    if (CGRectIsEmpty(clipped))
        return;
    addDirtyRect(clipped);
}

// Keeps the list free of areas lying inside one another, though they may overlap.
void UIWindow::addDirtyRect(const CGRect& rect)
{
    for (const CGRect& pending : m_dirtyRects) {
        if (contains(pending, rect))
            return;
    }
    std::erase_if(m_dirtyRects, [&](const CGRect& pending) { return contains(rect, pending); });
    // Join with a pending area when the joined one is no bigger than the two apart.
    for (auto it = m_dirtyRects.begin(); it != m_dirtyRects.end(); ++it) {
        CGRect joined = CGRectUnion(*it, rect);
        // Two 10 x 10 squares side by side join, 200 against 200; placed corner to corner they
        // would cover 400, so they stay apart.
        if (area(joined) <= area(*it) + area(rect)) {
            m_dirtyRects.erase(it);
            // The joined area may now swallow or join others, so it is added anew. Each round
            // removes an entry first, so this ends.
            addDirtyRect(joined);
            return;
        }
    }
    m_dirtyRects.push_back(rect);
    if (m_dirtyRects.size() > maximumDirtyRects) {
        CGRect all = CGRectZero;
        for (const CGRect& pending : m_dirtyRects)
            all = CGRectUnion(all, pending);
        m_dirtyRects = { all };
    }
}

void UIWindow::setScale(CGFloat scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    // The old surface has the wrong pixel size; surface() makes a new one on the next use, so
    // references to the old one must not be kept.
    m_surface = nullptr;
    layerTreeNeedsDisplayInRect(bounds());
}

CGContext& UIWindow::surface()
{
    if (!m_surface) {
        m_surface = CGContext::createForDisplay(bounds().size, m_scale);
        m_surface->setFillColor(CGColor { 0, 0, 0, 1 });
        m_surface->fillRect(bounds());
    }
    return *m_surface;
}

// Copies part of the surface without drawing the views again, or returns null before a surface
// exists. For a rect at (20, 30), window point (25, 30) lands at (5, 0).
RefPtr<CGImage> UIWindow::pictureLastShown(const CGRect& rect)
{
    RefPtr crop = m_surface ? CGContext::createForDisplay(rect.size, m_scale) : nullptr;
    if (!crop)
        return nullptr;
    Ref shown = CGBitmapContextCreateImage(*m_surface);
    crop->translateCTM(-rect.origin.x, -rect.origin.y);
    UIImage::imageWithCGImage(shown.get())->drawInRect(*crop, bounds());
    return CGBitmapContextCreateImage(*crop).ptr();
}

CGRect UIWindow::displayIfNeeded()
{
    Ref protectedThis { *this };
    if (m_layoutPending) {
        // Cleared before the layout, so a request made during it stays pending for the next call.
        m_layoutPending = false;
        layoutIfNeeded();
    }
    if (m_dirtyRects.empty())
        return CGRectZero;
    // Takes the list away first: areas marked while drawing go into a fresh one for the next call.
    std::vector<CGRect> dirtyRects = std::exchange(m_dirtyRects, {});
    CGContext& context = surface();
    CGRect drawn = CGRectZero;
    for (const CGRect& rect : dirtyRects) {
        context.saveGState();
        context.clipToRect(rect);
        context.setFillColor(CGColor { 0, 0, 0, 1 });
        context.fillRect(rect);
        layer().renderInContext(context, rect);
        // Drawn after the layers, so it lies over them.
        m_statusBar.draw(context, rect);
        context.restoreGState();
        drawn = CGRectUnion(drawn, rect);
    }
    return drawn;
}

void UIWindow::registerClass()
{
    UIClassDescription<UIWindow, UIView>()
        .elementName("window")
        .registerClass();
}

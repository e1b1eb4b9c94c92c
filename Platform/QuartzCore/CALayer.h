#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/Foundation/NSObject.h"

#include <optional>
#include <string>
#include <vector>

class CAAnimation;
class CALayer;
class CGContext;

// Draws a layer's own content (a view draws its drawRect here).
class CALayerDelegate {
public:
    // `dirtyRect` (in the layer's coordinates, within its bounds) is the part that must be drawn.
    virtual void drawLayer(CALayer&, CGContext&, const CGRect& dirtyRect) = 0;

    virtual ~CALayerDelegate() = default;
};

// The root layer of a tree that is shown somewhere (the window) hears which areas changed.
class CALayerHost {
public:
    // `rect` is in the root layer's coordinates.
    virtual void layerTreeNeedsDisplayInRect(const CGRect& rect) = 0;
    // Moves what was last drawn of `area` (root coordinates) by `offset` before anything more is
    // drawn, and asks for what that uncovers to be drawn. False, having done nothing, where the
    // host cannot.
    virtual bool layerTreeMovesPixels(const CGRect& /*area*/, CGPoint /*offset*/) { return false; }
    // What was last shown of `rect` (root coordinates): where a layer transition starts from.
    virtual RefPtr<CGImage> pictureLastShown(const CGRect&) { return nullptr; }

    virtual ~CALayerHost() = default;
};

// While a layer transition runs it draws the layer's content and sublayers in place of the layer.
class CALayerContentPresenter {
public:
    // The context's transform maps the layer's coordinates.
    virtual void drawContent(CALayer&, CGContext&) = 0;

protected:
    ~CALayerContentPresenter() = default;
};

// The values of a layer that animate.
enum class CALayerProperty {
    Bounds,
    Position,
    Transform,
    Opacity,
    BackgroundColor,
};

// The values that decide where and how a layer is drawn. An animation may present other
// values than the model's for a while; drawing always uses the presented ones, hit testing
// and geometry questions the model's.
struct CALayerGeometry {
    CGRect bounds;
    CGPoint position;
    CGAffineTransform transform;
    CGFloat opacity { 1 };
    std::optional<CGColor> backgroundColor;
    bool operator==(const CALayerGeometry&) const = default;
};

class CALayer : public NSObject {
public:
    static Ref<CALayer> layer() { return makeRef<CALayer>(); }
    CALayer() = default;
    ~CALayer() override;

    CGRect bounds() const { return m_model.bounds; }
    void setBounds(const CGRect&);
    // Moves the bounds origin as a scroll does. Where what the layer shows on screen is all its
    // own (an opaque ground, clipped to its bounds, nothing drawn over it, nothing animating it or
    // above it) the pixels already drawn move and only what comes into view is drawn again.
    void scrollBoundsOrigin(CGPoint);
    // Where the centre of the bounds sits in the superlayer (the anchor is always the centre).
    CGPoint position() const { return m_model.position; }
    void setPosition(CGPoint);
    CGAffineTransform affineTransform() const { return m_model.transform; }
    void setAffineTransform(const CGAffineTransform&);
    CGFloat opacity() const { return m_model.opacity; }
    void setOpacity(CGFloat);
    // The bounding box of the transformed bounds, in the superlayer.
    CGRect frame() const;
    // Sets bounds size and position; the transform is kept.
    void setFrame(const CGRect&);

    bool isHidden() const { return m_hidden; }
    void setHidden(bool);
    std::optional<CGColor> backgroundColor() const { return m_model.backgroundColor; }
    void setBackgroundColor(std::optional<CGColor>);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool);

    CALayerDelegate* delegate() const { return m_delegate; }
    void setDelegate(CALayerDelegate* delegate) { m_delegate = delegate; }

    CALayer* superlayer() const { return m_superlayer; }
    const std::vector<Ref<CALayer>>& sublayers() const { return m_sublayers; }
    void addSublayer(CALayer&);
    void insertSublayer(CALayer&, size_t index);
    void removeFromSuperlayer();

    void setNeedsDisplay();
    // `rect` in this layer's coordinates.
    void setNeedsDisplayInRect(const CGRect&);

    // Draws the layer and its sublayers in this layer's own coordinate space.
    void renderInContext(CGContext&);
    // The same, drawing only what falls into `dirtyRect` (in this layer's coordinates).
    void renderInContext(CGContext&, const CGRect& dirtyRect);

    // Maps points of this layer to its superlayer, with the model values.
    CGAffineTransform transformToSuperlayer() const { return transformToSuperlayer(m_model); }
    // Maps points of this layer to the root of its tree (the topmost superlayer).
    CGAffineTransform transformToRoot() const;
    CALayer& rootLayer();

    const CALayerGeometry& modelGeometry() const { return m_model; }
    CALayerGeometry presentedGeometry() const;
    // A running animation shows `values`' `property` instead of the model's until it stops.
    void presentValue(CALayerProperty, const CALayerGeometry& values);
    void stopPresenting(CALayerProperty);

    // Runs `animation` on this layer under `key`, replacing the one running under it. A
    // CATransition shows the change just made as that transition.
    void addAnimation(CAAnimation&, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    CAAnimation* animationForKey(const std::string& key) const;
    // Set by a running transition; draws in place of the content and sublayers.
    CALayerContentPresenter* contentPresenter() const { return m_contentPresenter; }
    void setContentPresenter(CALayerContentPresenter*);
    // Draws the background, the own content and the sublayers, as if no transition ran.
    void renderContent(CGContext&);

    CALayerHost* host() const { return m_host; }
    void setHost(CALayerHost* host) { m_host = host; }

    // The area, in root coordinates, that this layer and its sublayers cover on screen.
    CGRect drawnRectInRoot() const;

private:
    static CGAffineTransform transformToSuperlayer(const CALayerGeometry&);
    CGAffineTransform presentedTransformToRoot() const;
    // The context's transform maps this layer's coordinates; `toStart` maps them to the space
    // of the layer the rendering started from, where `dirty` lies. `geometry` is the presented one,
    // worked out once per layer and drawing.
    void render(CGContext&, const CALayerGeometry& geometry, const CGAffineTransform& toStart, const CGRect& dirty);
    void renderContent(CGContext&, const CALayerGeometry& geometry, const CGAffineTransform& toStart, const CGRect& dirty, bool ownAreaIsDirty);
    // Inside an open animation block the change animates; outside it, a running animation of the
    // property stops. `before` is what was presented before the change.
    void modelDidChange(CALayerProperty, const CALayerGeometry& before);
    // Sets one of the model's values that change where the layer is drawn.
    template<typename Value> void setModelValue(CALayerProperty, Value CALayerGeometry::*, const Value&);
    // A transition's presenter here or below, whose drawing may leave the bounds.
    bool subtreeHasContentPresenter() const;
    // Adds the area this subtree covers, mapped by `toRoot`, to `rect`; `geometry` is the presented one.
    void uniteDrawnRect(const CALayerGeometry& geometry, const CGAffineTransform& toRoot, CGRect& rect) const;
    // Every change of what is drawn, before and after it, goes through here.
    template<typename Change> void changeDrawing(Change&&);
    void invalidateDrawnRect();
    // Where the layer's pixels on screen (root coordinates) are all its own, as scrolling needs.
    std::optional<CGRect> areaMovableByScrolling() const;

    CALayerGeometry m_model;
    // The presented values of the properties that animate, by property.
    std::vector<std::pair<CALayerProperty, CALayerGeometry>> m_presented;
    CALayerContentPresenter* m_contentPresenter { nullptr };
    bool m_hidden { false };
    bool m_masksToBounds { false };
    CALayerDelegate* m_delegate { nullptr };
    CALayer* m_superlayer { nullptr };
    std::vector<Ref<CALayer>> m_sublayers;
    CALayerHost* m_host { nullptr };
};

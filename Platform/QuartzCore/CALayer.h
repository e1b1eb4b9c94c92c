#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <optional>
#include <vector>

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

    virtual ~CALayerHost() = default;
};

// The values that decide where and how a layer is drawn. An animation may present other
// values than the model's for a while; drawing always uses the presented ones, hit testing
// and geometry questions the model's.
struct CALayerGeometry {
    CGRect bounds;
    CGPoint position;
    CGAffineTransform transform;
    CGFloat opacity { 1 };
    bool operator==(const CALayerGeometry&) const = default;
};

class CALayer : public NSObject {
public:
    static Ref<CALayer> layer() { return makeRef<CALayer>(); }
    CALayer() = default;
    ~CALayer() override;

    CGRect bounds() const { return m_model.bounds; }
    void setBounds(const CGRect&);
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
    std::optional<CGColor> backgroundColor() const { return m_backgroundColor; }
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
    const CALayerGeometry& presentedGeometry() const { return m_presented ? *m_presented : m_model; }
    // An animation shows other values while it runs; nothing shows the model again.
    void setPresentedGeometry(std::optional<CALayerGeometry>);

    CALayerHost* host() const { return m_host; }
    void setHost(CALayerHost* host) { m_host = host; }

    // The area, in root coordinates, that this layer and its sublayers cover on screen.
    CGRect drawnRectInRoot() const;

private:
    static CGAffineTransform transformToSuperlayer(const CALayerGeometry&);
    CGAffineTransform presentedTransformToRoot() const;
    // The context's transform maps this layer's coordinates; `toStart` maps them to the space
    // of the layer the rendering started from, where `dirty` lies.
    void render(CGContext&, const CGAffineTransform& toStart, const CGRect& dirty);
    // Adds the area this subtree covers, mapped by `toRoot`, to `rect`.
    void uniteDrawnRect(const CGAffineTransform& toRoot, CGRect& rect) const;
    // Every change of what is drawn, before and after it, goes through here.
    template<typename Change> void changeDrawing(Change&&);
    void invalidateDrawnRect();

    CALayerGeometry m_model;
    std::optional<CALayerGeometry> m_presented;
    bool m_hidden { false };
    bool m_masksToBounds { false };
    std::optional<CGColor> m_backgroundColor;
    CALayerDelegate* m_delegate { nullptr };
    CALayer* m_superlayer { nullptr };
    std::vector<Ref<CALayer>> m_sublayers;
    CALayerHost* m_host { nullptr };
};

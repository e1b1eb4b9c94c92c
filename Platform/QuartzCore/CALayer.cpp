/*
 * Keeps a tree of layers, tells the host of the tree's root which areas must be drawn again, and
 * draws the tree into a context. Setters write the model geometry, while running animations put
 * other values in the presented list; drawing and invalidation read the two merged. A change of
 * place, size or visibility reports the covered area both before and after it, and changes of
 * model geometry or background are then handed to the animation code. Rendering goes down the
 * tree, carrying one transform in the context and a second one for testing layers against the
 * dirty rectangle.
 */
#include "Platform/QuartzCore/CALayer.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CAPropertyAnimation.h"
#include "Platform/QuartzCore/CATransitionEffect.h"

#include <algorithm>
#include <limits>

namespace {

// A quarter of the largest value keeps the sums finite: the width below is half the maximum, and
// the right edge comes out at a quarter of it.
constexpr CGFloat infinity = std::numeric_limits<CGFloat>::max() / 4;
const CGRect everything = CGRectMake(-infinity, -infinity, 2 * infinity, 2 * infinity);

bool isVisible(const CALayerGeometry& geometry, bool hidden)
{
    return !hidden && geometry.opacity > 0;
}

}

// Sublayers are reference counted and may outlive this layer if someone else holds them, so their
// raw back pointers must be cleared here.
CALayer::~CALayer()
{
    for (auto& sublayer : m_sublayers)
        sublayer->m_superlayer = nullptr;
}

// The first call reports the area the layer covers now, the second the area it covers after the
// change. A layer moved from x 0 to x 50 needs both, or its old picture would stay on screen.
template<typename Change>
void CALayer::changeDrawing(Change&& change)
{
    invalidateDrawnRect();
    change();
    invalidateDrawnRect();
}

template<typename Value>
void CALayer::setModelValue(CALayerProperty property, Value CALayerGeometry::*member, const Value& value)
{
    // Setting the value already held ends here, so it neither redraws, nor starts an animation,
    // nor stops a running one.
    if (m_model.*member == value)
        return;
    // Taken before the model changes, because an animation has to start from what is on screen,
    // which may itself be a value halfway through an earlier animation.
    CALayerGeometry before = presentedGeometry();
    changeDrawing([&] { m_model.*member = value; });
    modelDidChange(property, before);
}

void CALayer::setBounds(const CGRect& bounds)
{
    setModelValue(CALayerProperty::Bounds, &CALayerGeometry::bounds, bounds);
}

void CALayer::scrollBoundsOrigin(CGPoint origin)
{
    CGRect bounds = m_model.bounds;
    if (bounds.origin == origin)
        return;
    // Content moves against the origin: going from y 100 to y 120 gives an offset of -20, so the
    // pixels move up by 20.
    CGPoint offset = CGPointMake(bounds.origin.x - origin.x, bounds.origin.y - origin.y);
    bounds.origin = origin;
    CALayerHost* host = rootLayer().m_host;
    std::optional<CGRect> area = host ? areaMovableByScrolling() : std::nullopt;
    // Without a host, or where the pixels are not all the layer's own, this is an ordinary bounds
    // change that redraws the whole layer.
    if (!area) {
        setBounds(bounds);
        return;
    }
    CALayerGeometry before = presentedGeometry();
    // Written directly rather than through setModelValue, which would mark the whole area for
    // drawing and so waste the pixel move.
    m_model.bounds = bounds;
    modelDidChange(CALayerProperty::Bounds, before);
    // Within an animation block the change is drawn moving, frame by frame. The area is the same
    // before and after: the layer clips to its bounds.
    bool animates = std::any_of(m_presented.begin(), m_presented.end(), [](const auto& presented) { return presented.first == CALayerProperty::Bounds; });
    // An animated change never asks the host to move pixels. In that case, or when the host
    // declines, the whole area is drawn again.
    if (animates || !host->layerTreeMovesPixels(*area, offset))
        host->layerTreeNeedsDisplayInRect(*area);
}

std::optional<CGRect> CALayer::areaMovableByScrolling() const
{
    // Through a clear or translucent background the superlayer's pixels would be part of the
    // picture and would wrongly move along with the content.
    if (!m_masksToBounds || !m_model.backgroundColor || m_model.backgroundColor->alpha < 1)
        return std::nullopt;
    // Group alpha lets what lies beneath show through; animations and transitions draw the layer
    // elsewhere than its model says.
    for (const CALayer* layer = this; layer; layer = layer->m_superlayer) {
        if (layer->m_hidden || layer->m_model.opacity < 1 || !layer->m_presented.empty() || layer->m_contentPresenter)
            return std::nullopt;
    }
    CGAffineTransform toRoot = transformToRoot();
    // The offset is in this layer's coordinates and the host expects root coordinates. They agree
    // only while the way to the root is pure translation, without scale or rotation.
    if (toRoot.a != 1 || toRoot.b != 0 || toRoot.c != 0 || toRoot.d != 1)
        return std::nullopt;
    CGRect area = drawnRectInRoot();
    if (CGRectIsEmpty(area))
        return std::nullopt;
    // Nothing drawn after it may reach into it.
    for (const CALayer* layer = this; layer->m_superlayer; layer = layer->m_superlayer) {
        // Siblings are drawn in list order, so those after this layer lie on top. The same test is
        // repeated for each superlayer among its own siblings, since something beside an ancestor
        // can cover this layer too.
        const auto& siblings = layer->m_superlayer->m_sublayers;
        auto self = std::find_if(siblings.begin(), siblings.end(), [&](const Ref<CALayer>& sibling) { return sibling.ptr() == layer; });
        for (auto later = std::next(self); later != siblings.end(); ++later) {
            if (CGRectIntersectsRect((*later)->drawnRectInRoot(), area))
                return std::nullopt;
        }
    }
    return area;
}

void CALayer::setPosition(CGPoint position)
{
    setModelValue(CALayerProperty::Position, &CALayerGeometry::position, position);
}

void CALayer::setAffineTransform(const CGAffineTransform& transform)
{
    setModelValue(CALayerProperty::Transform, &CALayerGeometry::transform, transform);
}

void CALayer::setOpacity(CGFloat opacity)
{
    // Clamped before the comparison, so setting 1.5 on an opaque layer counts as no change.
    setModelValue(CALayerProperty::Opacity, &CALayerGeometry::opacity, std::clamp<CGFloat>(opacity, 0, 1));
}

void CALayer::modelDidChange(CALayerProperty property, const CALayerGeometry& before)
{
    CAPropertyAnimation::layerDidChange(*this, property, before);
}

CGRect CALayer::frame() const
{
    return CGRectApplyAffineTransform(m_model.bounds, transformToSuperlayer());
}

// Standardizing turns negative sizes round: origin (100, 50) with size (-40, 20) becomes origin
// (60, 50) with size (40, 20), giving position (80, 60). The bounds origin is left alone, so a
// scrolled layer stays scrolled.
void CALayer::setFrame(const CGRect& frame)
{
    CGRect standard = CGRectStandardize(frame);
    CALayerGeometry before = presentedGeometry();
    CGRect oldBounds = m_model.bounds;
    CGPoint oldPosition = m_model.position;
    CGPoint position = CGPointMake(CGRectGetMidX(standard), CGRectGetMidY(standard));
    // Layouts place views where they already are at every turn: that draws nothing again.
    if (standard.size == oldBounds.size && position == oldPosition)
        return;
    // Size and position change together, so the old and new areas are reported once each, not once
    // per property.
    changeDrawing([&] {
        m_model.bounds.size = standard.size;
        m_model.position = CGPointMake(CGRectGetMidX(standard), CGRectGetMidY(standard));
    });
    // Bounds and position are announced separately, each only if it changed, with the same earlier
    // geometry for both.
    if (m_model.bounds != oldBounds)
        modelDidChange(CALayerProperty::Bounds, before);
    if (m_model.position != oldPosition)
        modelDidChange(CALayerProperty::Position, before);
}

void CALayer::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    changeDrawing([&] { m_hidden = hidden; });
}

void CALayer::setBackgroundColor(std::optional<CGColor> color)
{
    if (m_model.backgroundColor == color)
        return;
    CALayerGeometry before = presentedGeometry();
    m_model.backgroundColor = color;
    // The colour does not alter the area covered, so one report is enough and changeDrawing is not
    // needed.
    setNeedsDisplay();
    modelDidChange(CALayerProperty::BackgroundColor, before);
}

void CALayer::setMasksToBounds(bool masks)
{
    if (m_masksToBounds == masks)
        return;
    changeDrawing([&] { m_masksToBounds = masks; });
}

void CALayer::addSublayer(CALayer& layer)
{
    insertSublayer(layer, m_sublayers.size());
}

void CALayer::insertSublayer(CALayer& layer, size_t index)
{
    // Taking the layer out of its present list may drop the last reference to it; this one keeps
    // it alive until it is inserted.
    Ref protectedLayer { layer };
    if (layer.m_superlayer == this) {
        // Moving within the same superlayer: the index counts the other sublayers.
        auto current = std::find(m_sublayers.begin(), m_sublayers.end(), protectedLayer);
        m_sublayers.erase(current);
    } else
        layer.removeFromSuperlayer();
    // Clamped after the removal, when the list may be one shorter. With A, B, C, moving A to index
    // 2 leaves B, C and gives B, C, A; addSublayer on A passes 3, which becomes 2.
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), protectedLayer);
    layer.m_superlayer = this;
    layer.invalidateDrawnRect();
}

void CALayer::removeFromSuperlayer()
{
    CALayer* superlayer = m_superlayer;
    if (!superlayer)
        return;
    Ref protectedThis { *this };
    // Must come before the unlinking: both the host and the area in root coordinates are found
    // through m_superlayer.
    invalidateDrawnRect();
    auto& siblings = superlayer->m_sublayers;
    siblings.erase(std::find(siblings.begin(), siblings.end(), protectedThis));
    m_superlayer = nullptr;
}

void CALayer::setNeedsDisplay()
{
    setNeedsDisplayInRect(m_model.bounds);
}

// Uses the presented geometry, since the area to refresh is where the layer appears now, not where
// its model says. Parts of the rectangle outside the presented bounds are dropped.
void CALayer::setNeedsDisplayInRect(const CGRect& rect)
{
    CALayer& root = rootLayer();
    if (!root.m_host)
        return;
    CGRect inRoot = CGRectApplyAffineTransform(CGRectIntersection(rect, presentedGeometry().bounds), presentedTransformToRoot());
    if (!CGRectIsEmpty(inRoot))
        root.m_host->layerTreeNeedsDisplayInRect(inRoot);
}

void CALayer::invalidateDrawnRect()
{
    CALayer& root = rootLayer();
    if (!root.m_host)
        return;
    CGRect rect = drawnRectInRoot();
    if (!CGRectIsEmpty(rect))
        root.m_host->layerTreeNeedsDisplayInRect(rect);
}

// Each entry holds a full geometry, but only the member named by its property is taken; the rest
// stays the model's.
CALayerGeometry CALayer::presentedGeometry() const
{
    CALayerGeometry geometry = m_model;
    for (const auto& [property, values] : m_presented) {
        switch (property) {
        case CALayerProperty::Bounds:
            geometry.bounds = values.bounds;
            break;
        case CALayerProperty::Position:
            geometry.position = values.position;
            break;
        case CALayerProperty::Transform:
            geometry.transform = values.transform;
            break;
        case CALayerProperty::Opacity:
            geometry.opacity = values.opacity;
            break;
        case CALayerProperty::BackgroundColor:
            geometry.backgroundColor = values.backgroundColor;
            break;
        }
    }
    return geometry;
}

// Replaces an existing entry for the property, so the list holds at most one for each. Called for
// successive values, it reports the area of the last one as well as that of the new one.
void CALayer::presentValue(CALayerProperty property, const CALayerGeometry& values)
{
    changeDrawing([&] {
        auto found = std::find_if(m_presented.begin(), m_presented.end(), [&](const auto& entry) { return entry.first == property; });
        if (found != m_presented.end())
            found->second = values;
        else
            m_presented.emplace_back(property, values);
    });
}

// Once the entry is gone the model value shows again, so the layer may jump; changeDrawing covers
// both places.
void CALayer::stopPresenting(CALayerProperty property)
{
    changeDrawing([&] { std::erase_if(m_presented, [&](const auto& entry) { return entry.first == property; }); });
}

// Transitions and property animations go to their own code; an animation of neither kind is
// ignored. The reference keeps the animation alive during the call.
void CALayer::addAnimation(CAAnimation& animation, const std::string& key)
{
    Ref protectedAnimation { animation };
    if (auto* transition = dynamic_cast<CATransition*>(&animation)) {
        CATransitionEffect::add(*this, *transition, key);
        return;
    }
    if (auto* propertyAnimation = dynamic_cast<CAPropertyAnimation*>(&animation))
        CAPropertyAnimation::add(*this, *propertyAnimation, key);
}

void CALayer::removeAnimationForKey(const std::string& key)
{
    CAAnimationEngine::shared().remove(*this, key);
}

CAAnimation* CALayer::animationForKey(const std::string& key) const
{
    return CAAnimationEngine::shared().animationForKey(*this, key);
}

// The pointer is not owned and render calls through it, so a presenter must be unset with null
// before it is destroyed.
void CALayer::setContentPresenter(CALayerContentPresenter* presenter)
{
    if (m_contentPresenter == presenter)
        return;
    changeDrawing([&] { m_contentPresenter = presenter; });
}

// Moves the centre of the bounds to zero, transforms there, then moves it to the position. With
// bounds (0, 0, 100, 50), no transform and position (200, 100), the corner (0, 0) goes to (-50,
// -25) and then (150, 75). With a bounds origin of y 20 the point (0, 20) lands there instead,
// which is how scrolling shifts content without moving the layer.
CGAffineTransform CALayer::transformToSuperlayer(const CALayerGeometry& geometry)
{
    CGFloat centreX = geometry.bounds.origin.x + geometry.bounds.size.width / 2;
    CGFloat centreY = geometry.bounds.origin.y + geometry.bounds.size.height / 2;
    CGAffineTransform aboutCentre = CGAffineTransformConcat(CGAffineTransformMakeTranslation(-centreX, -centreY), geometry.transform);
    return CGAffineTransformConcat(aboutCentre, CGAffineTransformMakeTranslation(geometry.position.x, geometry.position.y));
}

CGAffineTransform CALayer::transformToRoot() const
{
    CGAffineTransform transform = CGAffineTransformIdentity;
    // Stops before the root's own position and transform, so root coordinates are those inside the
    // root layer.
    for (const CALayer* layer = this; layer->m_superlayer; layer = layer->m_superlayer)
        transform = CGAffineTransformConcat(transform, layer->transformToSuperlayer());
    return transform;
}

CGAffineTransform CALayer::presentedTransformToRoot() const
{
    CGAffineTransform transform = CGAffineTransformIdentity;
    for (const CALayer* layer = this; layer->m_superlayer; layer = layer->m_superlayer)
        transform = CGAffineTransformConcat(transform, transformToSuperlayer(layer->presentedGeometry()));
    return transform;
}

CALayer& CALayer::rootLayer()
{
    CALayer* layer = this;
    while (layer->m_superlayer)
        layer = layer->m_superlayer;
    return *layer;
}

CGRect CALayer::drawnRectInRoot() const
{
    // One hidden or fully transparent superlayer hides everything below it, so the area is then
    // empty.
    for (const CALayer* layer = this; layer; layer = layer->m_superlayer) {
        if (!isVisible(layer->presentedGeometry(), layer->m_hidden))
            return CGRectZero;
    }
    CGRect rect = CGRectZero;
    uniteDrawnRect(presentedGeometry(), presentedTransformToRoot(), rect);
    // Clipping by masking superlayers.
    for (const CALayer* layer = m_superlayer; layer; layer = layer->m_superlayer) {
        if (layer->m_masksToBounds)
            rect = CGRectIntersection(rect, CGRectApplyAffineTransform(layer->presentedGeometry().bounds, layer->presentedTransformToRoot()));
    }
    return rect;
}

bool CALayer::subtreeHasContentPresenter() const
{
    return m_contentPresenter || std::any_of(m_sublayers.begin(), m_sublayers.end(), [](const auto& sublayer) { return sublayer->subtreeHasContentPresenter(); });
}

void CALayer::uniteDrawnRect(const CALayerGeometry& geometry, const CGAffineTransform& toRoot, CGRect& rect) const
{
    if (!isVisible(geometry, m_hidden))
        return;
    rect = CGRectUnion(rect, CGRectApplyAffineTransform(geometry.bounds, toRoot));
    // Sublayers are clipped to these bounds and can add nothing beyond them.
    if (m_masksToBounds)
        return;
    for (const auto& sublayer : m_sublayers) {
        CALayerGeometry sublayerGeometry = sublayer->presentedGeometry();
        sublayer->uniteDrawnRect(sublayerGeometry, CGAffineTransformConcat(transformToSuperlayer(sublayerGeometry), toRoot), rect);
    }
}

void CALayer::renderInContext(CGContext& context)
{
    renderInContext(context, everything);
}

void CALayer::renderInContext(CGContext& context, const CGRect& dirtyRect)
{
    render(context, presentedGeometry(), CGAffineTransformIdentity, dirtyRect);
}

// The geometry must be the presented one. toStart serves only the comparison with the dirty area;
// the actual drawing relies on the context's transform, which the caller has already set.
void CALayer::render(CGContext& context, const CALayerGeometry& geometry, const CGAffineTransform& toStart, const CGRect& dirty)
{
    if (!isVisible(geometry, m_hidden))
        return;
    CGRect boundsInStart = CGRectApplyAffineTransform(geometry.bounds, toStart);
    bool ownAreaIsDirty = CGRectIntersectsRect(boundsInStart, dirty);
    // A clipping layer outside the dirty area can be skipped with all its sublayers. Without
    // clipping the walk goes on, as sublayers may reach into the area from outside these bounds.
    if (m_masksToBounds && !ownAreaIsDirty)
        return;

    context.saveGState();
    // A translucent layer is drawn with its sublayers as one group and faded as a whole; fading
    // each by itself would let them show through one another where they overlap.
    bool group = geometry.opacity < 1;
    if (group) {
        context.setAlpha(context.alpha() * geometry.opacity);
        // Without a transition's presenter, which may draw past the bounds, nothing this layer or
        // its sublayers draw falls outside their united bounds.
        if (subtreeHasContentPresenter()) {
            context.beginTransparencyLayer();
        } else {
            CGRect drawn = CGRectZero;
            // The identity is used because the context already maps this layer's coordinates, in
            // which the group's rectangle is given.
            uniteDrawnRect(geometry, CGAffineTransformIdentity, drawn);
            context.beginTransparencyLayerWithRect(drawn);
        }
    }
    if (m_masksToBounds)
        context.clipToRect(geometry.bounds);
    if (m_contentPresenter)
        m_contentPresenter->drawContent(*this, context);
    else
        renderContent(context, geometry, toStart, dirty, ownAreaIsDirty);
    // Ended before the state is restored, so that saves and groups stay properly nested.
    if (group)
        context.endTransparencyLayer();
    context.restoreGState();
}

// Goes past render, so this layer's opacity, clipping and presenter are not applied. A presenter
// can therefore call it from drawContent without being called again itself.
void CALayer::renderContent(CGContext& context)
{
    renderContent(context, presentedGeometry(), CGAffineTransformIdentity, everything, true);
}

void CALayer::renderContent(CGContext& context, const CALayerGeometry& geometry, const CGAffineTransform& toStart, const CGRect& dirty,
    bool ownAreaIsDirty)
{
    // When false, just the background and the delegate are skipped; sublayers are still visited
    // and test their own areas.
    if (ownAreaIsDirty) {
        if (geometry.backgroundColor && geometry.backgroundColor->alpha > 0) {
            context.setFillColor(*geometry.backgroundColor);
            context.fillRect(geometry.bounds);
        }
        if (m_delegate) {
            CGRect dirtyInLayer = CGRectIntersection(geometry.bounds, CGRectApplyAffineTransform(dirty, CGAffineTransformInvert(toStart)));
            // Mapping these huge values back through a transform could overflow: undoing a scale
            // of 0.1 multiplies them by ten. A full drawing therefore takes the whole bounds
            // directly.
            if (dirty == everything)
                dirtyInLayer = geometry.bounds;
            // The delegate's clip and any state it changes are undone before the sublayers are
            // drawn, which may reach beyond these bounds.
            context.saveGState();
            context.clipToRect(geometry.bounds);
            m_delegate->drawLayer(*this, context, dirtyInLayer);
            context.restoreGState();
        }
    }
    // Drawing may change the tree; walk a copy.
    std::vector<Ref<CALayer>> sublayers = m_sublayers;
    for (auto& sublayer : sublayers) {
        // Worked out once here and passed down, so the transform and the sublayer's drawing use
        // the same values.
        CALayerGeometry sublayerGeometry = sublayer->presentedGeometry();
        CGAffineTransform toSuperlayer = transformToSuperlayer(sublayerGeometry);
        context.saveGState();
        context.concatCTM(toSuperlayer);
        sublayer->render(context, sublayerGeometry, CGAffineTransformConcat(toSuperlayer, toStart), dirty);
        context.restoreGState();
    }
}

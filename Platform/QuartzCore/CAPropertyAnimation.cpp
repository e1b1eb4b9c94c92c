/*
 * Turns a change of one layer property into an animation between two geometry snapshots.
 * layerDidChange chooses for each change: under an open transaction of positive duration it builds
 * an animation and hands it to the shared engine with a PropertyEffect, otherwise it removes what
 * runs under the property's key. The effect puts interpolated values on the layer and stops
 * presenting them at the end; the model is only read here.
 */
#include "Platform/QuartzCore/CAPropertyAnimation.h"

#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CAAnimationTransaction.h"

namespace {

CGFloat mix(CGFloat from, CGFloat to, double progress)
{
    // Progress is not clamped, so an overshooting timing curve carries the value past its target:
    // 10 to 20 at 1.1 gives 21.
    return static_cast<CGFloat>(from + (to - from) * progress);
}

CGPoint mix(CGPoint from, CGPoint to, double progress)
{
    return { mix(from.x, to.x, progress), mix(from.y, to.y, progress) };
}

// No colour is a clear version of the other colour, so that a fade to none keeps its hue.
std::optional<CGColor> mix(const std::optional<CGColor>& from, const std::optional<CGColor>& to, double progress)
{
    if (!from && !to)
        return std::nullopt;
    // At least one colour is set here, so the other can be borrowed from. Opaque red to none ends
    // at red with alpha 0, and halfway shows red at alpha 0.5.
    CGColor start = from ? *from : CGColor { to->red, to->green, to->blue, 0 };
    CGColor end = to ? *to : CGColor { from->red, from->green, from->blue, 0 };
    return CGColor { mix(start.red, end.red, progress), mix(start.green, end.green, progress), mix(start.blue, end.blue, progress),
        mix(start.alpha, end.alpha, progress) };
}

// Connects the engine to one property of one layer. It holds references to both layer and
// animation, so they stay alive for as long as the effect does.
class PropertyEffect final : public CAAnimationEngine::Effect {
public:
    PropertyEffect(CALayer& layer, CAPropertyAnimation& animation)
        : m_layer(layer)
        , m_animation(animation)
    {
    }
    void show(double progress) override
    {
        m_layer->presentValue(m_animation->property(),
            CAPropertyAnimation::interpolate(m_animation->property(), m_animation->fromValues(), m_animation->toValues(), progress));
    }
    void end() override { m_layer->stopPresenting(m_animation->property()); }

private:
    Ref<CALayer> m_layer;
    Ref<CAPropertyAnimation> m_animation;
};

}

CAPropertyAnimation::CAPropertyAnimation(CALayerProperty property, const CALayerGeometry& from, const CALayerGeometry& to)
    : m_property(property)
    , m_from(from)
    , m_to(to)
{
}

Ref<CAPropertyAnimation> CAPropertyAnimation::animation(CALayerProperty property, const CALayerGeometry& from, const CALayerGeometry& to)
{
    return adoptRef(*new CAPropertyAnimation(property, from, to));
}

CALayerGeometry CAPropertyAnimation::interpolate(CALayerProperty property, const CALayerGeometry& from, const CALayerGeometry& to, double progress)
{
    // Fields other than the chosen property keep their target values; the caller has to know which
    // property it asked for.
    CALayerGeometry values = to;
    switch (property) {
    case CALayerProperty::Bounds:
        values.bounds = { mix(from.bounds.origin, to.bounds.origin, progress),
            { mix(from.bounds.size.width, to.bounds.size.width, progress), mix(from.bounds.size.height, to.bounds.size.height, progress) } };
        break;
    case CALayerProperty::Position:
        values.position = mix(from.position, to.position, progress);
        break;
    case CALayerProperty::Transform: {
        // The six matrix entries are mixed one by one, with no split into rotation and scale:
        // halfway from the identity to a half turn, a and d are both 0.
        const CGAffineTransform& a = from.transform;
        const CGAffineTransform& b = to.transform;
        values.transform = { mix(a.a, b.a, progress), mix(a.b, b.b, progress), mix(a.c, b.c, progress), mix(a.d, b.d, progress),
            mix(a.tx, b.tx, progress), mix(a.ty, b.ty, progress) };
        break;
    }
    case CALayerProperty::Opacity:
        values.opacity = mix(from.opacity, to.opacity, progress);
        break;
    case CALayerProperty::BackgroundColor:
        values.backgroundColor = mix(from.backgroundColor, to.backgroundColor, progress);
        break;
    }
    return values;
}

std::string CAPropertyAnimation::keyForProperty(CALayerProperty property)
{
    switch (property) {
    case CALayerProperty::Bounds:
        return "bounds";
    case CALayerProperty::Position:
        return "position";
    case CALayerProperty::Transform:
        return "transform";
    case CALayerProperty::Opacity:
        return "opacity";
    case CALayerProperty::BackgroundColor:
        return "backgroundColor";
    }
    return {};
}

void CAPropertyAnimation::layerDidChange(CALayer& layer, CALayerProperty property, const CALayerGeometry& before)
{
    std::string key = keyForProperty(property);
    CAAnimationTransaction* transaction = CAAnimationTransaction::current();
    // A duration of zero counts as no animation. The removal matters because a running animation
    // would otherwise go on presenting its own values over the new one.
    if (!transaction || transaction->duration() <= 0) {
        CAAnimationEngine::shared().remove(layer, key);
        return;
    }
    // The layer's model must already hold the new value at this point, as it is read as the
    // target.
    Ref animation = CAPropertyAnimation::animation(property, before, layer.modelGeometry());
    animation->setDuration(transaction->duration());
    animation->setTimingFunction(&transaction->timingFunction());
    CAAnimationEngine::shared().add(layer, key, animation, std::make_unique<PropertyEffect>(layer, animation), transaction);
}

// Runs under the caller's key with the animation's own duration and timing. If that key equals
// keyForProperty's name, such as "position", a later unanimated change of that property removes
// this animation too.
void CAPropertyAnimation::add(CALayer& layer, CAPropertyAnimation& animation, const std::string& key)
{
    CAAnimationEngine::shared().add(layer, key, animation, std::make_unique<PropertyEffect>(layer, animation));
}

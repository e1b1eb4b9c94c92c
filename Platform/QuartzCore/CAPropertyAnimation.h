#pragma once

#include "Platform/QuartzCore/CAAnimation.h"
#include "Platform/QuartzCore/CALayer.h"

#include <string>

// Moves one animatable value of a layer from one set of values to another; what a change made
// inside an open animation block becomes.
class CAPropertyAnimation : public CAAnimation {
public:
    static Ref<CAPropertyAnimation> animation(CALayerProperty, const CALayerGeometry& from, const CALayerGeometry& to);

    CALayerProperty property() const { return m_property; }
    const CALayerGeometry& fromValues() const { return m_from; }
    const CALayerGeometry& toValues() const { return m_to; }
    // The property's values `progress` of the way from `from` to `to`.
    static CALayerGeometry interpolate(CALayerProperty, const CALayerGeometry& from, const CALayerGeometry& to, double progress);
    // The key a change of the property runs under: one animation per property and layer.
    static std::string keyForProperty(CALayerProperty);

    // Told of every change of an animatable value: inside an open transaction the change animates
    // from `before` (what was presented) to the model; outside one, a running animation of the
    // property stops and the new value shows at once.
    static void layerDidChange(CALayer&, CALayerProperty, const CALayerGeometry& before);
    static void add(CALayer&, CAPropertyAnimation&, const std::string& key);

private:
    CAPropertyAnimation(CALayerProperty, const CALayerGeometry& from, const CALayerGeometry& to);

    CALayerProperty m_property;
    CALayerGeometry m_from;
    CALayerGeometry m_to;
};

/*
 * Runs a transition by taking over the drawing of a layer's content. add settles the start picture
 * and registers the effect with the engine; show stores the progress and makes the effect the
 * layer's presenter, or asks for a redraw if it already is; drawContent renders the frame from
 * that progress and the cache kept between frames.
 */
#include "Platform/QuartzCore/CATransitionEffect.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/QuartzCore/CATransitionRenderer.h"

void CATransitionEffect::add(CALayer& layer, CATransition& transition, const std::string& key, CAAnimationTransaction* transaction)
{
    RefPtr<CGImage> startPicture = transition.startPicture();
    if (!startPicture && transition.type() != CATransitionTypeNone) {
        // The host is asked in root coordinates, hence the conversion. A layer tree without a host
        // leaves the start picture null.
        if (CALayerHost* host = layer.rootLayer().host())
            startPicture = host->pictureLastShown(CGRectApplyAffineTransform(layer.bounds(), layer.transformToRoot()));
    }
    CAAnimationEngine::shared().add(layer, key, transition, std::make_unique<CATransitionEffect>(layer, transition, std::move(startPicture)),
        transaction);
}

CATransitionEffect::CATransitionEffect(CALayer& layer, CATransition& transition, RefPtr<CGImage> startPicture)
    : m_layer(layer)
    , m_transition(transition)
    , m_startPicture(std::move(startPicture))
{
}

void CATransitionEffect::show(double progress)
{
    if (m_transition->type() == CATransitionTypeNone)
        return;
    m_progress = progress;
    if (m_layer->contentPresenter() == this)
        m_layer->setNeedsDisplay();
    else
        m_layer->setContentPresenter(this);
}

void CATransitionEffect::end()
{
    // Another effect may have become the presenter meanwhile, and must not be cut off.
    if (m_layer->contentPresenter() == this)
        m_layer->setContentPresenter(nullptr);
}

void CATransitionEffect::drawContent(CALayer& layer, CGContext& context)
{
    CATransitionRenderer renderer(context, layer.presentedGeometry().bounds, m_progress, m_cache);
    renderer.draw(m_transition->type(), m_transition->subtype(), m_startPicture.get(), [&](CGContext& target) { layer.renderContent(target); });
}

#pragma once

#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CALayer.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/QuartzCore/CATransitionRenderer.h"

#include <string>

class CAAnimationTransaction;

// A running transition on a layer: while it runs the layer is drawn turning from the start picture
// to its live content.
class CATransitionEffect final : public CAAnimationEngine::Effect, private CALayerContentPresenter {
public:
    // Takes the start picture (the transition's own, or what the layer's host last showed) and
    // starts the transition under `key`.
    static void add(CALayer&, CATransition&, const std::string& key, CAAnimationTransaction* = nullptr);

    CATransitionEffect(CALayer&, CATransition&, RefPtr<CGImage> startPicture);

    void show(double progress) override;
    void end() override;

private:
    void drawContent(CALayer&, CGContext&) override;

    Ref<CALayer> m_layer;
    Ref<CATransition> m_transition;
    RefPtr<CGImage> m_startPicture;
    double m_progress { 0 };
    CATransitionRenderer::Cache m_cache;
};

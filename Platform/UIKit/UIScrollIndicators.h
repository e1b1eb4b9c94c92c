#pragma once

#include "Platform/QuartzCore/CALayer.h"

// The two thin bars that show, while a scroll view scrolls, which part of the content is on
// screen. They are layers in front of the scroll view's subviews (not views: they take no
// touches and are not among the subviews) and fade out shortly after scrolling stops.
class UIScrollIndicators final : private CALayerDelegate {
public:
    static constexpr CGFloat thickness = 5;
    static constexpr CGFloat inset = 2;
    static constexpr CGFloat minimumLength = 24;
    // After scrolling stops the bars stay this long, then fade over fadeSeconds.
    static constexpr double lingerSeconds = 0.25;
    static constexpr double fadeSeconds = 0.2;

    UIScrollIndicators();
    ~UIScrollIndicators() override;
    UIScrollIndicators(const UIScrollIndicators&) = delete;
    UIScrollIndicators& operator=(const UIScrollIndicators&) = delete;

    // Puts the bars in front of everything in `scrollLayer`; call before any sublayer is added.
    void attach(CALayer& scrollLayer);

    bool showsHorizontal() const { return m_showsHorizontal; }
    void setShowsHorizontal(bool);
    bool showsVertical() const { return m_showsVertical; }
    void setShowsVertical(bool);

    // Places the bars for the view's bounds (offset included) and content size and shows them
    // along the axes where the content is larger than the view.
    void show(const CGRect& bounds, CGSize contentSize);
    // Moves bars that are up; shows none.
    void place(const CGRect& bounds, CGSize contentSize);
    void hideSoon();

    bool isHorizontalVisible() const { return isVisible(m_horizontal); }
    bool isVerticalVisible() const { return isVisible(m_vertical); }
    CGRect horizontalFrame() const { return m_horizontal->frame(); }
    CGRect verticalFrame() const { return m_vertical->frame(); }

private:
    void drawLayer(CALayer&, CGContext&, const CGRect&) override;
    static bool isVisible(const CALayer& bar) { return !bar.isHidden() && bar.opacity() > 0; }
    void setOpacity(CGFloat);
    class FadeStep;
    // False once the fade is over.
    bool fadeFrame(double frameTime);
    void stopFade();

    Ref<CALayer> m_horizontal;
    Ref<CALayer> m_vertical;
    bool m_showsHorizontal { true };
    bool m_showsVertical { true };
    bool m_wantsHorizontal { false };
    bool m_wantsVertical { false };
    bool m_fading { false };
    double m_fadeStart { 0 };
};

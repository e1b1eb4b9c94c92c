#pragma once

#include "Platform/UIKit/UIScrollView.h"

class Argument4TapAwareView;
class TapAwareScrollViewDelegate;

// A scroll view that also reports taps, one report per tap sequence: a quarter of a second after
// the last touch of the sequence ended, with that touch's tap count. A delegate therefore tells a
// single tap from a double tap without hearing the single tap of a double tap first.
class TapAwareScrollView : public UIScrollView {
public:
    static constexpr double tapReportDelay = 0.25;

    using UIScrollView::UIScrollView;
    static void registerClass();

    // Not retained: its owner clears it before the delegate goes away.
    TapAwareScrollViewDelegate* tapDelegate() const { return m_tapDelegate; }
    void setTapDelegate(TapAwareScrollViewDelegate* delegate) { m_tapDelegate = delegate; }

    void touchesEnded(const UITouchSet&, UIEvent*) override;
    // The delayed report.
    void tapEndMethod(Argument4TapAwareView*);

protected:
    // A tap whose report is still pending when the content starts to move was no tap on what is
    // shown now: its report is dropped.
    void contentOffsetDidChange() override;

private:
    TapAwareScrollViewDelegate* m_tapDelegate { nullptr };
};

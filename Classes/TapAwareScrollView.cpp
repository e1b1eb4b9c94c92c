/*
 * Delays the report of a tap so that a quick second tap can replace it. Each touch end stores its
 * count and place in a report object and restarts the wait; scrolling cancels it.
 */
#include "Classes/TapAwareScrollView.h"

#include "Classes/Argument4TapAwareView.h"
#include "Classes/TapAwareScrollViewDelegate.h"
#include "KWLibrary/KWClassRegistration.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UITouchSet.h"

static KWClassRegistration<TapAwareScrollView> registration;

// So that layouts can name it and its subclasses inherit the scroll view's attributes.
void TapAwareScrollView::registerClass()
{
    UIClassDescription<TapAwareScrollView, UIScrollView>().registerClass();
}

void TapAwareScrollView::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    // Keeps the view alive through the base class's handling, as it is still used afterwards.
    Ref protectedThis { *this };
    UIScrollView::touchesEnded(touches, event);

    auto report = makeRef<Argument4TapAwareView>();
    if (UITouch* touch = touches.anyObject()) {
        report->setTapCount(touch->tapCount());
        report->setLocationInView(touch->locationInView(this));
    }
    // Only the last touch end of a quick run is reported.
    cancelPreviousPerformRequestsWithTarget(*this);
    // With touches ending at 0 and 0.15 seconds, the first report is cancelled and one goes out at
    // 0.40.
    performSelector(&TapAwareScrollView::tapEndMethod, report.ptr(), tapReportDelay);
}

void TapAwareScrollView::tapEndMethod(Argument4TapAwareView* report)
{
    // The delegate is looked up now, so clearing it during the wait silences the report.
    if (m_tapDelegate && report)
        m_tapDelegate->didTapWithCount(static_cast<int>(report->tapCount()), report->locationInView());
}

void TapAwareScrollView::contentOffsetDidChange()
{
    UIScrollView::contentOffsetDidChange();
    cancelPreviousPerformRequestsWithTarget(*this);
}

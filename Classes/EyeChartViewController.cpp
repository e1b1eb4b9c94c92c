/*
 * Runs the chart screen: it builds the chart when the view loads, fades two bars in and out over
 * it, and keeps a hint in step with the display's density. Bars left visible lead to a one-shot
 * timer whose firing hides them; a single tap flips them, and the end of an animated show starts
 * the timer again. The toolbar's alpha is the state that taps and timers consult, while the
 * stacking order decides whether bars or chart get the touches, so both are changed in a fixed
 * order around each fade.
 */
#include "Classes/EyeChartViewController.h"

#include "Classes/ScreenCalibrationViewController.h"
#include "Classes/SnellenChartSettingsViewController.h"
#include "Classes/SnellenChartView.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UIToolbar.h"

static KWClassRegistration<EyeChartViewController> registration;

void EyeChartViewController::registerClass()
{
    UIClassDescription<EyeChartViewController, KWViewController>()
        .outlet("downBar", &EyeChartViewController::m_downBar)
        .outlet("fakeBar", &EyeChartViewController::m_fakeBar)
        .outlet("distanceHint", &EyeChartViewController::m_distanceHint)
        .action("backAction", &EyeChartViewController::backAction)
        .action("settingAction", &EyeChartViewController::settingAction)
        .action("calibrateAction", &EyeChartViewController::calibrateAction)
        .registerClass();
}

EyeChartViewController::~EyeChartViewController()
{
    // A tap report may still be pending in the chart, which can outlive this screen.
    if (m_snellenChartView) {
        m_snellenChartView->setTapDelegate(nullptr);
        m_snellenChartView->setSnellenChartViewDelegate(nullptr);
    }
}

void EyeChartViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    UIView& root = *view();
    // A calibration made in the application on an earlier start gives the hint its distance.
    ScreenCalibrationViewController::restoreSavedCalibration();

    m_snellenChartView = makeRef<SnellenChartView>(root.bounds());
    // From here on the chart holds the type in force; setSnellenChartType changes the chart and
    // the stored setting but leaves m_type as it was.
    m_snellenChartView->setType(m_type);
    m_snellenChartView->setTapDelegate(this);
    m_snellenChartView->setSnellenChartViewDelegate(this);
    m_snellenChartView->setShowsVerticalScrollIndicator(false);
    m_snellenChartView->setShowsHorizontalScrollIndicator(false);
    // Index 0 puts the chart behind the views already in the root, so the bars start out above it.
    root.insertSubview(*m_snellenChartView, 0);

    if (m_downBar)
        m_downBar->setAlpha(1.0);
    if (m_fakeBar)
        m_fakeBar->setAlpha(1.0);
    if (m_downBar && m_fakeBar) {
        // The fake bar gets the toolbar's frame moved down by one point: a toolbar at y 416 puts
        // it at 417. The frame is a copy, so the toolbar itself stays put.
        CGRect frame = m_downBar->frame();
        frame.origin.y += 1.0;
        m_fakeBar->setFrame(frame);
    }
}

void EyeChartViewController::viewWillAppear(bool animated)
{
    KWViewController::viewWillAppear(animated);
    // A calibration made meanwhile changes the distance.
    updateDistanceHint();
}

void EyeChartViewController::viewDidAppear(bool animated)
{
    KWViewController::viewDidAppear(animated);
    m_isOnScreen = true;
    // A chart that comes back with hidden bars needs no timer. Bars that were covered while
    // visible get the full delay again.
    if (m_downBar && m_downBar->alpha() != 0)
        activateHideBarTimer(true);
}

void EyeChartViewController::viewWillDisappear(bool animated)
{
    KWViewController::viewWillDisappear(animated);
    // The flag falls before the timer is cancelled. A fade still running may end after this, and
    // its callback looks at the flag before it starts another timer.
    m_isOnScreen = false;
    activateHideBarTimer(false);
}

// Cancels the pending timer before starting another, so at most one is pending, and a second call
// with true begins the five seconds anew. With false it only cancels.
void EyeChartViewController::activateHideBarTimer(bool activate)
{
    if (NSTimer* pending = m_hideBarTimer.get())
        pending->invalidate();
    m_hideBarTimer = nullptr;
    if (activate)
        m_hideBarTimer = NSTimer::scheduledTimerWithTimeInterval(hideBarDelay, *this, &EyeChartViewController::timerCall, nullptr, false).ptr();
}

void EyeChartViewController::timerCall(NSTimer*)
{
    // This local reference keeps the screen alive until showBar has returned, whatever is let go
    // on the way.
    Ref protectedThis { *this };
    // The timer has already fired, so it is forgotten first; the cancel inside showBar then finds
    // nothing to invalidate.
    m_hideBarTimer = nullptr;
    showBar(false, true);
}

// Fades or switches both bars. For an animated show they are restacked before the fade, since
// below the chart they would fade in unseen. For an animated hide they are restacked after it, in
// hidebar_AnimationDidStop, since bars dropped early would vanish at once.
void EyeChartViewController::showBar(bool show, bool animated)
{
    if (!m_downBar || !m_fakeBar || !m_snellenChartView)
        return;
    if (animated) {
        if (show)
            putBarsAboveChart();
        else
            activateHideBarTimer(false);
        UIView::beginAnimations();
        UIView::setAnimationDelegate(this);
        if (show)
            UIView::setAnimationDidStopSelector(&EyeChartViewController::showbar_AnimationDidStop);
        else
            UIView::setAnimationDidStopSelector(&EyeChartViewController::hidebar_AnimationDidStop);
        UIView::setAnimationDuration(barAnimationDuration);
        UIView::setAnimationTransition(UIViewAnimationTransition::None, view(), true);
    }

    // The alpha property takes its final value at once, even while the fade is still being drawn.
    // A tap halfway through a hide therefore reads 0 and asks for a show.
    CGFloat alpha = show ? 1.0 : 0.0;
    m_fakeBar->setAlpha(alpha);
    m_downBar->setAlpha(alpha);

    if (animated) {
        UIView::commitAnimations();
        return;
    }
    // Without an animation no callback follows, so the restacking is done here, and the hide timer
    // is left as it is.
    if (show)
        putBarsAboveChart();
    else
        putBarsBelowChart();
}

void EyeChartViewController::showbar_AnimationDidStop(const std::string&, bool, void*)
{
    // Finished or not, the bars fade again later, but only on a chart still up whose bars were not
    // hidden meanwhile: a covered chart keeps its bars as they were left until it is back, and a
    // popped one must not be kept alive by a timer.
    if (m_isOnScreen && m_downBar && m_downBar->alpha() != 0)
        activateHideBarTimer(true);
}

void EyeChartViewController::hidebar_AnimationDidStop(const std::string&, bool finished, void*)
{
    // A hide cut short by a tap leaves the bars over the chart for the show that replaced it.
    if (finished)
        putBarsBelowChart();
}

void EyeChartViewController::putBarsAboveChart()
{
    // Needs the chart and both bars, which showBar has checked. The toolbar is placed relative to
    // the fake bar, so the order from the bottom is chart, fake bar, toolbar.
    UIView& root = *view();
    root.insertSubviewAboveSubview(*m_fakeBar, *m_snellenChartView);
    root.insertSubviewAboveSubview(*m_downBar, *m_fakeBar);
}

void EyeChartViewController::putBarsBelowChart()
{
    // Checked here as well, because the call from the hide callback comes without a check of its
    // own.
    if (!m_downBar || !m_fakeBar || !m_snellenChartView)
        return;
    UIView& root = *view();
    root.insertSubviewBelowSubview(*m_fakeBar, *m_snellenChartView);
    root.insertSubviewBelowSubview(*m_downBar, *m_fakeBar);
}

void EyeChartViewController::didTapWithCount(int tapCount, CGPoint)
{
    // A report comes a quarter of a second after the tap, when the chart may have been covered or
    // popped meanwhile.
    if (tapCount != 1 || !m_downBar || !m_isOnScreen)
        return;
    Ref protectedThis { *this };
    showBar(m_downBar->alpha() == 0, true);
}

// A tap on a chart line is accepted and ignored; the bars react through didTapWithCount alone.
void EyeChartViewController::didTapAtLine(int, int)
{
}

void EyeChartViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void EyeChartViewController::settingAction()
{
    int type = snellenChartType();
    // The cast makes a negative type a very large number, so one comparison refuses both -1 and 3
    // while 0, 1 and 2 pass.
    if (static_cast<unsigned>(type) > static_cast<unsigned>(highestChartType))
        return;
    KWNavigationController* stack = kwNavigationController();
    if (!stack)
        return;
    Ref settings = KWViewUtil::initWithNibNameUsingClassName<SnellenChartSettingsViewController>();
    settings->setSnellenChartType(type);
    stack->pushViewController(settings, kCATransitionMoveIn, kCATransitionFromTop);
}

void EyeChartViewController::calibrateAction()
{
    if (SnellenChartView::screenDisplay().pixelsPerInch())
        return;
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(KWViewUtil::initWithNibNameUsingClassName<ScreenCalibrationViewController>(), kCATransitionMoveIn, kCATransitionFromTop);
}

std::string EyeChartViewController::distanceHintText(const acuity::OptotypeDisplay& display)
{
    auto distance = display.roundedTrueDistance();
    if (!distance)
        return NSLocalizedString("Calibrate for true size");
    // Both texts carry both units, with the arguments swapped to match. A distance of 300 cm and
    // 118 in reads "Hold at 300 cm (118 in)" in a metric region and "Hold at 118 in (300 cm)"
    // elsewhere.
    if (NSLocale::currentLocale().usesMetricSystem())
        return NSString::stringWithFormat(NSLocalizedString("Hold at %i cm (%i in)"), distance->centimetres, distance->inches);
    return NSString::stringWithFormat(NSLocalizedString("Hold at %i in (%i cm)"), distance->inches, distance->centimetres);
}

void EyeChartViewController::updateDistanceHint()
{
    if (!m_distanceHint)
        return;
    acuity::OptotypeDisplay display = SnellenChartView::screenDisplay();
    KWViewUtil::setTitleForAllState(*m_distanceHint, distanceHintText(display));
    // Only the offer to calibrate is a button; a distance is a plain text.
    m_distanceHint->setUserInteractionEnabled(!display.pixelsPerInch());
}

void EyeChartViewController::setSnellenChartType(int type)
{
    // The chart takes the type before the save, because the save writes what snellenChartType()
    // reads back from the chart.
    if (m_snellenChartView)
        m_snellenChartView->setType(type);
    saveChartSetting();
}

int EyeChartViewController::snellenChartType() const
{
    return m_snellenChartView ? m_snellenChartView->type() : 0;
}

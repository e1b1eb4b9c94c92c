/*
 * Turns the height of an on-screen band into the display's density. Dragging and the two buttons
 * all go through setBandHeight, which rounds and limits the height, redraws the band and updates
 * the label. m_bandHeight is the one value the density is computed from, so what the label shows
 * is what Save stores. Saving sets the main screen's density and writes the file that
 * restoreSavedCalibration reads on a later start.
 */
#include "Classes/ScreenCalibrationViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIScreenCalibration.h"
#include "Platform/UIKit/UITouch.h"
#include "Platform/UIKit/UITouchSet.h"

#include <algorithm>
#include <cmath>

static KWClassRegistration<ScreenCalibrationViewController> registration;

namespace {

// The known length that the measurement rests on: the band's device pixels divided by these inches
// give the density.
constexpr CGFloat cardHeightInches = UIScreenCalibration::cardHeightMillimetres / UIScreenCalibration::millimetresPerInch;

}

void ScreenCalibrationViewController::registerClass()
{
    UIClassDescription<ScreenCalibrationViewController, KWViewController>()
        .outlet("cardView", &ScreenCalibrationViewController::m_cardView)
        .outlet("densityLabel", &ScreenCalibrationViewController::m_densityLabel)
        .action("narrowAction", &ScreenCalibrationViewController::narrowAction)
        .action("widenAction", &ScreenCalibrationViewController::widenAction)
        .action("saveAction", &ScreenCalibrationViewController::saveAction)
        .action("cancelAction", &ScreenCalibrationViewController::cancelAction)
        .registerClass();
}

// Empty when there is no documents folder; callers must check for that before loading or saving.
std::string ScreenCalibrationViewController::calibrationFilePath()
{
    std::vector<std::string> folders = NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask, true);
    return folders.empty() ? std::string() : NSString::stringByAppendingPathComponent(folders.front(), calibrationFileName);
}

void ScreenCalibrationViewController::restoreSavedCalibration()
{
    UIScreen& screen = UIScreen::mainScreen();
    // A density already in force wins over the file, so calling this again is harmless and never
    // undoes a calibration made during this run.
    if (screen.pixelsPerInch())
        return;
    std::string path = calibrationFilePath();
    // With no path, or nothing that loads from it, the density stays unknown.
    if (auto saved = path.empty() ? std::nullopt : UIScreenCalibration::load(path))
        screen.setPixelsPerInch(*saved);
}

CGFloat ScreenCalibrationViewController::measuredPixelsPerInch() const
{
    // The band is measured in points and the density in device pixels, hence the scale: at scale 2
    // a band of 200 points covers 400 pixels.
    return UIScreen::mainScreen().nativeScale() * m_bandHeight / cardHeightInches;
}

void ScreenCalibrationViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    // Starts from the density in force, else from the phone's design.
    std::optional<CGFloat> ppi = UIScreen::mainScreen().pixelsPerInch();
    // Pixels per inch over pixels per point gives points per inch: 326 at scale 2 is 163. The
    // limits in setBandHeight still apply to the height that follows from it.
    CGFloat pointsPerInch = ppi ? *ppi / UIScreen::mainScreen().nativeScale() : designPointsPerInch;
    setBandHeight(pointsPerInch * cardHeightInches);
}

void ScreenCalibrationViewController::setBandHeight(CGFloat height)
{
    // In whole device pixels, the finest step the display can show.
    CGFloat scale = UIScreen::mainScreen().nativeScale();
    // At scale 2 a height of 200.3 becomes 400.6 pixels, rounds to 401 and is kept as 200.5
    // points. Limiting comes last, so the result stays within 100 to 340 points whatever was asked
    // for.
    m_bandHeight = std::clamp(std::round(height * scale) / scale, smallestBand, largestBand);
    if (m_cardView) {
        // Only the top and the height are set; the left edge and the width stay as the layout gave
        // them.
        CGRect frame = m_cardView->frame();
        frame.origin.y = bandTop;
        frame.size.height = m_bandHeight;
        m_cardView->setFrame(frame);
    }
    // The text is computed from m_bandHeight, so the new height has to be stored before this.
    if (m_densityLabel)
        m_densityLabel->setText(NSString::localizedStringWithFormat(NSLocalizedString("%.1f pixels per inch"), static_cast<double>(measuredPixelsPerInch())));
}

void ScreenCalibrationViewController::touchesBegan(const UITouchSet& touches, UIEvent*)
{
    if (UITouch* touch = touches.anyObject()) {
        // Moves are measured from this starting point, not from the previous move, so the rounding
        // of each step does not add up over a drag.
        m_dragStartY = touch->locationInView(view()).y;
        m_dragStartHeight = m_bandHeight;
    }
}

void ScreenCalibrationViewController::touchesMoved(const UITouchSet& touches, UIEvent*)
{
    // A drag that began at y 100 with a height of 200 gives 230 when the finger reaches y 130.
    // Past a limit the band stands still until the finger comes back into range.
    if (UITouch* touch = touches.anyObject())
        setBandHeight(m_dragStartHeight + touch->locationInView(view()).y - m_dragStartY);
}

void ScreenCalibrationViewController::narrowAction()
{
    // At scale 2 this is half a point. At the smallest height the limit in setBandHeight makes it
    // a no-op.
    setBandHeight(m_bandHeight - 1 / UIScreen::mainScreen().nativeScale());
}

void ScreenCalibrationViewController::widenAction()
{
    setBandHeight(m_bandHeight + 1 / UIScreen::mainScreen().nativeScale());
}

void ScreenCalibrationViewController::saveAction()
{
    CGFloat ppi = measuredPixelsPerInch();
    // Set before the file is written, so the outcome of the write has no bearing on the density in
    // force now.
    UIScreen::mainScreen().setPixelsPerInch(ppi);
    // A density that cannot be kept still serves this run.
    std::string path = calibrationFilePath();
    if (!path.empty())
        (void)UIScreenCalibration::save(path, static_cast<float>(ppi));
    close();
}

void ScreenCalibrationViewController::cancelAction()
{
    // Neither the screen's density nor the file has been touched until Save, so there is nothing
    // to undo.
    close();
}

void ScreenCalibrationViewController::close()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}

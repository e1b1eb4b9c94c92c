/*
 * Shows one of four instruction texts and leads on to the part it announces. The step given at
 * construction decides everything: viewDidLoad picks heading, message and the calibrate button's
 * visibility from it, and continueAction picks the next screen. The screens form a chain that
 * hands the same session along, with the acuity screens returning here for the second eye and for
 * the plates.
 */
#include "Classes/CheckupInstructionViewController.h"

#include "Classes/CheckupAcuityViewController.h"
#include "Classes/CheckupDisplay.h"
#include "Classes/CheckupPlateViewController.h"
#include "Classes/ScreenCalibrationViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIButton.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<CheckupInstructionViewController> registration;

CheckupInstructionViewController::CheckupInstructionViewController(NibNamedAfterClass nib, RefPtr<CheckupSession> session, Step step)
    : CheckupStepViewController(nib, std::move(session))
    , m_step(step)
{
}

void CheckupInstructionViewController::registerClass()
{
    UIClassDescription<CheckupInstructionViewController, CheckupStepViewController>()
        .outlet("headingLabel", &CheckupInstructionViewController::m_headingLabel)
        .outlet("messageLabel", &CheckupInstructionViewController::m_messageLabel)
        .outlet("calibrateButton", &CheckupInstructionViewController::m_calibrateButton)
        .action("continueAction", &CheckupInstructionViewController::continueAction)
        .action("calibrateAction", &CheckupInstructionViewController::calibrateAction)
        .registerClass();
}

std::string CheckupInstructionViewController::distanceText(const acuity::OptotypeDisplay& display)
{
    // There is a distance to give when the display knows its true size; otherwise the text says
    // why none is shown.
    std::optional distance = display.roundedTrueDistance();
    if (!distance)
        return NSLocalizedString("The screen's size is not known, so the letters are not true to size.");
    return NSString::stringWithFormat(NSLocalizedString("Hold the phone %i cm (%i in) from your eyes."), distance->centimetres, distance->inches);
}

void CheckupInstructionViewController::viewDidLoad()
{
    CheckupStepViewController::viewDidLoad();
    std::string heading;
    std::string message;
    // There is no default case, so a new Step needs its own texts here and its own branch in
    // continueAction; without them the labels stay empty and Continue does nothing.
    switch (m_step) {
    case Step::CoverLeftEye:
    case Step::CoverRightEye: {
        // The two eyes share this branch and differ in the side named, which is the covered eye,
        // not the tested one.
        bool left = m_step == Step::CoverLeftEye;
        heading = left ? NSLocalizedString("Cover your left eye") : NSLocalizedString("Cover your right eye");
        // The distance is read from the display when the view loads and is not refreshed
        // afterwards.
        message = distanceText(CheckupDisplay::current()) + " "
            + (left ? NSLocalizedString("Keep your left eye covered with your palm, without pressing. Read the letters from left to right and tap each one you see; when you cannot make one out, tap \"Can't read\".")
                    : NSLocalizedString("Keep your right eye covered with your palm, without pressing. Read the letters from left to right and tap each one you see; when you cannot make one out, tap \"Can't read\"."));
        break;
    }
    case Step::ColourPlates:
        heading = NSLocalizedString("Color vision");
        message = NSLocalizedString("Uncover both eyes and hold the phone at reading distance, in good daylight. Each plate is shown in turn: tap what you see on it, or \"Nothing\" when you see nothing.");
        break;
    case Step::SizeUnknown:
        heading = NSLocalizedString("Sharpness needs the screen's size");
        message = NSLocalizedString("Kestrova does not know how large this screen's pixels are, so it cannot show the letters true to size. Calibrate the screen with a bank card (on the desktop, kestrova --calibrate prints the --ppi option to start with), or continue to the color part alone.");
        break;
    }
    if (m_headingLabel)
        m_headingLabel->setText(heading);
    if (m_messageLabel)
        m_messageLabel->setText(message);
    // Calibration is offered where the missing screen size is the subject; the other steps hide
    // the button.
    if (m_calibrateButton)
        m_calibrateButton->setHidden(m_step != Step::SizeUnknown);
}

void CheckupInstructionViewController::calibrateAction()
{
    // Calibration is a detour and not a step of the chain: it goes onto the stack above this
    // screen and gets no session. m_step stays SizeUnknown, and continueAction looks at the
    // display again after the return.
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(KWViewUtil::initWithNibNameUsingClassName<ScreenCalibrationViewController>(), kCATransitionMoveIn, kCATransitionFromTop);
}

void CheckupInstructionViewController::continueAction()
{
    switch (m_step) {
    case Step::CoverLeftEye:
        // Covering the left eye means testing the right one, and the other way round below.
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupAcuityViewController>(&session(), CheckupSession::Eye::Right));
        break;
    case Step::CoverRightEye:
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupAcuityViewController>(&session(), CheckupSession::Eye::Left));
        break;
    // With a density now known, the chain starts at the beginning: right eye, left eye, plates.
    // Without one it goes straight to the plates, and no acuity is stored in the session on that
    // way.
    case Step::SizeUnknown: {
        // A calibration made meanwhile lets the letters be measured after all.
        Step next = CheckupDisplay::current().pixelsPerInch() ? Step::CoverLeftEye : Step::ColourPlates;
        // The next screen is another instance of this class with a different step; this one keeps
        // its own.
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupInstructionViewController>(&session(), next));
        break;
    }
    case Step::ColourPlates:
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupPlateViewController>(&session()));
        break;
    }
}

#include "Classes/CheckupInstructionViewController.h"

#include "Classes/CheckupAcuityViewController.h"
#include "Classes/CheckupDisplay.h"
#include "Classes/CheckupPlateViewController.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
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
        .action("continueAction", &CheckupInstructionViewController::continueAction)
        .registerClass();
}

std::string CheckupInstructionViewController::distanceText(const CheckupDisplay& display)
{
    std::optional<int> centimetres = display.trueDistanceCentimetres();
    std::optional<int> inches = display.trueDistanceInches();
    if (!centimetres || !inches)
        return "The screen's size is not known, so the letters are not true to size.";
    return NSString::stringWithFormat("Hold the phone %i cm (%i in) from your eyes.", *centimetres, *inches);
}

void CheckupInstructionViewController::viewDidLoad()
{
    CheckupStepViewController::viewDidLoad();
    std::string heading;
    std::string message;
    switch (m_step) {
    case Step::CoverLeftEye:
    case Step::CoverRightEye: {
        bool left = m_step == Step::CoverLeftEye;
        heading = left ? "Cover your left eye" : "Cover your right eye";
        message = distanceText(CheckupDisplay::current()) + NSString::stringWithFormat(
                      " Keep your %@ eye covered with your palm, without pressing. Read the letters from left to right and "
                      "tap each one you see; when you cannot make one out, tap \"Can't read\".",
                      std::string(left ? "left" : "right"));
        break;
    }
    case Step::ColourPlates:
        heading = "Color vision";
        message = "Uncover both eyes and hold the phone at reading distance, in good daylight. Each plate is shown in turn: "
                  "tap what you see on it, or \"Nothing\" when you see nothing.";
        break;
    case Step::SizeUnknown:
        heading = "Sharpness needs the screen's size";
        message = "Kestrova does not know how large this screen's pixels are, so it cannot show the letters true to size and "
                  "will not measure sharpness. To measure it, calibrate the screen first: in the browser with the eye chart's "
                  "calibration, on the desktop with kestrova --calibrate. Or continue to the color part now.";
        break;
    }
    if (m_headingLabel)
        m_headingLabel->setText(heading);
    if (m_messageLabel)
        m_messageLabel->setText(message);
}

void CheckupInstructionViewController::continueAction()
{
    switch (m_step) {
    case Step::CoverLeftEye:
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupAcuityViewController>(&session(), CheckupSession::Eye::Right));
        break;
    case Step::CoverRightEye:
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupAcuityViewController>(&session(), CheckupSession::Eye::Left));
        break;
    case Step::SizeUnknown:
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupInstructionViewController>(&session(), Step::ColourPlates));
        break;
    case Step::ColourPlates:
        pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupPlateViewController>(&session()));
        break;
    }
}

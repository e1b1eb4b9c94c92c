/*
 * Records whether glasses or contact lenses are worn and chooses the instruction step that
 * follows. Both buttons end in answer, which writes to the shared session before pushing, so the
 * next screen already finds the correction there.
 */
#include "Classes/CheckupQuestionViewController.h"

#include "Classes/CheckupDisplay.h"
#include "Classes/CheckupInstructionViewController.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<CheckupQuestionViewController> registration;

void CheckupQuestionViewController::registerClass()
{
    UIClassDescription<CheckupQuestionViewController, CheckupStepViewController>()
        .outlet("distanceLabel", &CheckupQuestionViewController::m_distanceLabel)
        .action("yesAction", &CheckupQuestionViewController::yesAction)
        .action("noAction", &CheckupQuestionViewController::noAction)
        .registerClass();
}

void CheckupQuestionViewController::viewDidLoad()
{
    CheckupStepViewController::viewDidLoad();
    // The label is optional: with the outlet unconnected, no distance is shown.
    if (m_distanceLabel)
        m_distanceLabel->setText(CheckupInstructionViewController::distanceText(CheckupDisplay::current()));
}

void CheckupQuestionViewController::yesAction()
{
    answer(CheckupSession::Correction::Glasses);
}

void CheckupQuestionViewController::noAction()
{
    answer(CheckupSession::Correction::None);
}

void CheckupQuestionViewController::answer(CheckupSession::Correction correction)
{
    session().setCorrection(correction);
    // Letters can be drawn true to size only when the pixels per inch are known; without them the
    // cover-the-eye step is passed over and SizeUnknown comes instead.
    auto step = CheckupDisplay::current().pixelsPerInch() ? CheckupInstructionViewController::Step::CoverLeftEye
                                                         : CheckupInstructionViewController::Step::SizeUnknown;
    pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupInstructionViewController>(&session(), step));
}

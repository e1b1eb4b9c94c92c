/*
 * Shows the finished check-up and stores it. On load the session's results are saved first, then
 * each connected label is filled from the session, the last one telling whether the saving worked.
 * Wording and limits of the advice live in CheckupSession; the code here joins and places the
 * texts, and a part that was not measured or tested is shown as such.
 */
#include "Classes/CheckupSummaryViewController.h"

#include "Classes/ResultStore.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/CFAbsoluteTime.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<CheckupSummaryViewController> registration;

void CheckupSummaryViewController::registerClass()
{
    UIClassDescription<CheckupSummaryViewController, CheckupStepViewController>()
        .outlet("rightEyeLabel", &CheckupSummaryViewController::m_rightEyeLabel)
        .outlet("leftEyeLabel", &CheckupSummaryViewController::m_leftEyeLabel)
        .outlet("colourLabel", &CheckupSummaryViewController::m_colourLabel)
        .outlet("adviceLabel", &CheckupSummaryViewController::m_adviceLabel)
        .outlet("savedLabel", &CheckupSummaryViewController::m_savedLabel)
        .action("doneAction", &CheckupSummaryViewController::doneAction)
        .registerClass();
}

std::string CheckupSummaryViewController::eyeText(CheckupSession::Eye eye) const
{
    // Without an outcome the eye is shown as not measured, which must stay distinct from a real
    // score of 0.00 logMAR.
    const std::optional<CheckupSession::AcuityOutcome>& outcome = session().acuity(eye);
    std::string shown = outcome ? CheckupSession::shownAcuityText(outcome->logMAR) : NSLocalizedString("not measured");
    return NSString::stringWithFormat(eye == CheckupSession::Eye::Right ? NSLocalizedString("Right eye: %@") : NSLocalizedString("Left eye: %@"), shown);
}

void CheckupSummaryViewController::viewDidLoad()
{
    CheckupStepViewController::viewDidLoad();
    // Saving comes before the labels since its result decides what the saved label says; a failure
    // is logged and the findings are shown all the same.
    NSResult<void> saved = session().saveResults(ResultStore::isoDate(CFAbsoluteTimeGetCurrent()));
    if (!saved)
        NSLog("Cannot keep the check-up's results: %@", saved.error());
    if (m_rightEyeLabel)
        m_rightEyeLabel->setText(eyeText(CheckupSession::Eye::Right));
    if (m_leftEyeLabel)
        m_leftEyeLabel->setText(eyeText(CheckupSession::Eye::Left));
    if (m_colourLabel) {
        const std::optional<CheckupSession::ColourOutcome>& colour = session().colour();
        // Goes through the recorded English form: a Deutan finding of mild severity becomes
        // "Deutan, mild", and then each of the two words is translated.
        m_colourLabel->setText(NSString::stringWithFormat(NSLocalizedString("Color vision: %@"),
            colour ? CheckupSession::shownColourText(CheckupSession::colourText(*colour)) : NSLocalizedString("not tested")));
    }
    if (m_adviceLabel) {
        std::string advice;
        // Sentences are joined by single spaces, with none before the first.
        for (const std::string& sentence : session().advice())
            advice += advice.empty() ? sentence : " " + sentence;
        m_adviceLabel->setText(advice);
    }
    if (m_savedLabel)
        m_savedLabel->setText(saved ? NSLocalizedString("Kept under My Results.")
                                    : NSString::stringWithFormat(NSLocalizedString("These results could not be kept: %@"), saved.error()));
}

void CheckupSummaryViewController::doneAction()
{
    // Leaves the whole check-up at once, unlike backAction, which goes back one screen.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popToRootViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

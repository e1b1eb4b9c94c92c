/*
 * Opens the check-up: one action begins the questions, the other goes to the stored results.
 */
#include "Classes/CheckupViewController.h"

#include "Classes/CheckupQuestionViewController.h"
#include "Classes/MyResultsViewController.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<CheckupViewController> registration;

void CheckupViewController::registerClass()
{
    UIClassDescription<CheckupViewController, CheckupStepViewController>()
        .action("startAction", &CheckupViewController::startAction)
        .action("myResultsAction", &CheckupViewController::myResultsAction)
        .registerClass();
}

void CheckupViewController::startAction()
{
    // A fresh session is passed on rather than this screen's own, so answers from an earlier start
    // cannot reach the new check-up; the question screen hands this same session further on.
    pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupQuestionViewController>(makeRef<CheckupSession>().ptr()));
}

void CheckupViewController::myResultsAction()
{
    pushNext(KWViewUtil::initWithNibNameUsingClassName<MyResultsViewController>());
}

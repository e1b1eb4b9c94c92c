/*
 * Base for the check-up's screens: carries the session from one to the next and moves along the
 * navigation stack.
 */
#include "Classes/CheckupStepViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<CheckupStepViewController> registration;

// A screen given a session shares it; one given none starts its own, so session() can dereference
// without a check.
CheckupStepViewController::CheckupStepViewController(NibNamedAfterClass nib, RefPtr<CheckupSession> session)
    : KWViewController(nib)
    , m_session(session ? Ref<CheckupSession>(*session) : makeRef<CheckupSession>())
{
}

void CheckupStepViewController::registerClass()
{
    UIClassDescription<CheckupStepViewController, KWViewController>()
        .action("backAction", &CheckupStepViewController::backAction)
        .registerClass();
}

void CheckupStepViewController::backAction()
{
    // Outside a navigation stack there is nothing to pop, and the action does nothing.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void CheckupStepViewController::pushNext(KWViewController& next)
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(next, kCATransitionMoveIn, kCATransitionFromRight);
}

#include "Classes/EyeChartViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<EyeChartViewController> registration;

void EyeChartViewController::registerClass()
{
    UIClassDescription<EyeChartViewController, KWViewController>()
        .action("backAction", &EyeChartViewController::backAction)
        .registerClass();
}

void EyeChartViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

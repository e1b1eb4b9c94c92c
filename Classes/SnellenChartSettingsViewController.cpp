#include "Classes/SnellenChartSettingsViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<SnellenChartSettingsViewController> registration;

void SnellenChartSettingsViewController::registerClass()
{
    UIClassDescription<SnellenChartSettingsViewController, KWViewController>()
        .action("okAction", &SnellenChartSettingsViewController::okAction)
        .registerClass();
}

void SnellenChartSettingsViewController::okAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}

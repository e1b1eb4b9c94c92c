#include "Classes/ColorTestViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<ColorTestViewController> registration;

void ColorTestViewController::registerClass()
{
    UIClassDescription<ColorTestViewController, KWViewController>()
        .action("homeAction", &ColorTestViewController::homeAction)
        .registerClass();
}

void ColorTestViewController::homeAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

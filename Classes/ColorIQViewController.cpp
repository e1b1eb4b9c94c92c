#include "Classes/ColorIQViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<ColorIQViewController> registration;

void ColorIQViewController::registerClass()
{
    UIClassDescription<ColorIQViewController, KWViewController>()
        .action("backAction", &ColorIQViewController::backAction)
        .registerClass();
}

void ColorIQViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

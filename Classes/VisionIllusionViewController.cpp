#include "Classes/VisionIllusionViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<VisionIllusionViewController> registration;

void VisionIllusionViewController::registerClass()
{
    UIClassDescription<VisionIllusionViewController, KWViewController>()
        .action("homeAction", &VisionIllusionViewController::homeAction)
        .registerClass();
}

void VisionIllusionViewController::homeAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

/*
 * Supplies the screens' shared base behaviour: the layout choice is passed on to UIViewController,
 * rotation is limited, and the class is described to the registry with its parent.
 */
#include "KWLibrary/KWViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<KWViewController> registration;

KWViewController::KWViewController(NibNamedAfterClass namedAfterClass)
    : UIViewController(namedAfterClass)
{
}

bool KWViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation)
{
    // Upside-down portrait is refused as well.
    return orientation == UIInterfaceOrientation::Portrait;
}

void KWViewController::registerClass()
{
    UIClassDescription<KWViewController, UIViewController>().registerClass();
}

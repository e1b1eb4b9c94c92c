#include "Classes/ColorIQResultViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<ColorIQResultViewController> registration;

ColorIQResultViewController::~ColorIQResultViewController()
{
    if (isViewLoaded())
        KWViewUtil::removeAllSubview(*view());
}

void ColorIQResultViewController::registerClass()
{
    UIClassDescription<ColorIQResultViewController, KWViewController>()
        .outlet("resultLabel", &ColorIQResultViewController::m_resultLabel)
        .action("testAgainAction", &ColorIQResultViewController::testAgainAction)
        .action("homeAction", &ColorIQResultViewController::homeAction)
        .registerClass();
}

void ColorIQResultViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    if (m_resultLabel)
        m_resultLabel->setText(NSString::stringWithFormat("Your Score: %i", m_score));
}

void ColorIQResultViewController::testAgainAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}

// Back to the board, like testAgainAction, only with a page curl.
void ColorIQResultViewController::homeAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerAnimated(true);
}

#include "Classes/SnellenChartSettingsViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIFont.h"

static KWClassRegistration<SnellenChartSettingsViewController> registration;

void SnellenChartSettingsViewController::registerClass()
{
    UIClassDescription<SnellenChartSettingsViewController, KWViewController>()
        .outlet("lblTitle", &SnellenChartSettingsViewController::m_lblTitle)
        .outlet("lblInch", &SnellenChartSettingsViewController::m_lblInch)
        .action("okAction", &SnellenChartSettingsViewController::okAction)
        .registerClass();
}

void SnellenChartSettingsViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    if (m_lblTitle)
        m_lblTitle->setFont(UIFont::fontWithName(titleFontName, titleFontSize).ptr());
}

void SnellenChartSettingsViewController::okAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}

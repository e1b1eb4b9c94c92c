/*
 * Connects the home menu's pictures and entries to the screens they open. Pressing an entry lights
 * its picture through hightLightAction; choosing one runs an action that first clears all the
 * lights and then has open build the screen and push it on the navigation controller. The menu
 * keeps no record of which entry is lit or which screen was opened.
 */
#include "Classes/RootViewController.h"

#include "Classes/AboutViewController.h"
#include "Classes/CheckupViewController.h"
#include "Classes/ColorIQViewController.h"
#include "Classes/ColorTestViewController.h"
#include "Classes/EyeChartViewController.h"
#include "Classes/SnellenChartSettingsViewController.h"
#include "Classes/VisionIllusionViewController.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIImageView.h"

static KWClassRegistration<RootViewController> registration;

void RootViewController::registerClass()
{
    // Layouts connect by these strings, so a string has to keep its spelling, hightLightAction
    // included, even where the C++ method is renamed.
    UIClassDescription<RootViewController, KWViewController>()
        .outlet("img1", &RootViewController::setImg1)
        .outlet("img2", &RootViewController::setImg2)
        .outlet("img3", &RootViewController::setImg3)
        .outlet("img4", &RootViewController::setImg4)
        .action("hightLightAction", &RootViewController::hightLightAction)
        .action("resetHightLight", &RootViewController::resetHightLight)
        .action("eyeChartHL", &RootViewController::eyeChartHL)
        .action("colorTestHL", &RootViewController::colorTestHL)
        .action("colorIQHL", &RootViewController::colorIQHL)
        .action("visionIllusionHL", &RootViewController::visionIllusionHL)
        .action("eyeChartAction", &RootViewController::eyeChartAction)
        .action("visionIllusionAction", &RootViewController::visionIllusionAction)
        .action("colorTestAction", &RootViewController::colorTestAction)
        .action("colorIQAction", &RootViewController::colorIQAction)
        .action("aboutAction", &RootViewController::aboutAction)
        .action("checkupAction", &RootViewController::checkupAction)
        .registerClass();
}

// A null picture is ignored, so the methods below can pass their outlet on without asking whether
// the layout connected it.
void RootViewController::hightLightAction(UIImageView* picture)
{
    if (picture)
        picture->setHighlighted(true);
}

void RootViewController::resetHightLight()
{
    // Clears all four instead of tracking the lit one, so it can be called at any time, also when
    // nothing is lit. Outlets that are not connected are null and skipped.
    for (UIImageView* picture : { m_img1.get(), m_img2.get(), m_img3.get(), m_img4.get() }) {
        if (picture)
            picture->setHighlighted(false);
    }
}

void RootViewController::eyeChartHL()
{
    hightLightAction(m_img1.get());
}

void RootViewController::colorTestHL()
{
    hightLightAction(m_img2.get());
}

void RootViewController::colorIQHL()
{
    hightLightAction(m_img3.get());
}

void RootViewController::visionIllusionHL()
{
    hightLightAction(m_img4.get());
}

// The screen is created only once a navigation controller is found; without one the call does
// nothing. The layout's name is derived from the class name of Screen, so renaming a screen class
// means renaming its layout too. The template's body is in this file, so it can be used only from
// here.
template<typename Screen>
void RootViewController::open()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(KWViewUtil::initWithNibNameUsingClassName<Screen>(), kCATransitionMoveIn, kCATransitionFromRight);
}

void RootViewController::eyeChartAction()
{
    resetHightLight();
    // Pushed first so that it lies below: the stack then reads menu, chart, settings, and a single
    // pop from the settings lands on the chart. In the other order the chart would cover its own
    // settings.
    open<EyeChartViewController>();
    // The chart settings come first; their OK reveals the chart beneath.
    open<SnellenChartSettingsViewController>();
}

void RootViewController::visionIllusionAction()
{
    resetHightLight();
    open<VisionIllusionViewController>();
}

void RootViewController::colorTestAction()
{
    resetHightLight();
    open<ColorTestViewController>();
}

void RootViewController::colorIQAction()
{
    resetHightLight();
    open<ColorIQViewController>();
}

void RootViewController::aboutAction()
{
    // This entry has no picture of its own, but one lit by another entry must still go out before
    // the menu is covered.
    resetHightLight();
    open<AboutViewController>();
}

void RootViewController::checkupAction()
{
    resetHightLight();
    open<CheckupViewController>();
}

/*
 * Fills the page shown over the eye chart with what is known about this display. On load it
 * restores a saved calibration, takes one description of the display and derives from it both the
 * distance text and the sentence about lines that cannot be drawn. The two text functions are
 * static and depend only on the display passed in and the locale. OK just pops the page, with
 * nothing handed to the chart.
 */
#include "Classes/SnellenChartSettingsViewController.h"

#include "Classes/ScreenCalibrationViewController.h"
#include "Classes/SnellenChartView.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIFont.h"


static KWClassRegistration<SnellenChartSettingsViewController> registration;

void SnellenChartSettingsViewController::registerClass()
{
    UIClassDescription<SnellenChartSettingsViewController, KWViewController>()
        .outlet("lblTitle", &SnellenChartSettingsViewController::m_lblTitle)
        .outlet("lblInch", &SnellenChartSettingsViewController::m_lblInch)
        .outlet("lblDistance", &SnellenChartSettingsViewController::m_lblDistance)
        .outlet("lblLinesNotOffered", &SnellenChartSettingsViewController::m_lblLinesNotOffered)
        .action("okAction", &SnellenChartSettingsViewController::okAction)
        .registerClass();
}

void SnellenChartSettingsViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    if (m_lblTitle)
        m_lblTitle->setFont(UIFont::fontWithName(titleFontName, titleFontSize).ptr());
    // Has to come before screenDisplay, which reads the screen's density at the moment of the
    // call; the other way round a saved calibration would be missed and the page would ask for a
    // new one.
    ScreenCalibrationViewController::restoreSavedCalibration();
    acuity::OptotypeDisplay display = SnellenChartView::screenDisplay();
    if (m_lblDistance)
        m_lblDistance->setText(distanceText(display));
    // The label is hidden as well as emptied when every line can be drawn.
    if (m_lblLinesNotOffered) {
        std::string notOffered = linesNotOfferedText(display);
        m_lblLinesNotOffered->setText(notOffered);
        m_lblLinesNotOffered->setHidden(notOffered.empty());
    }
}

std::string SnellenChartSettingsViewController::distanceText(const acuity::OptotypeDisplay& display)
{
    // There is no distance while the display's density is unknown, and the text then says how to
    // get one.
    auto distance = display.roundedTrueDistance();
    if (!distance)
        return NSLocalizedString("Calibrate on the chart's bar first");
    // The reader's own unit leads and the other follows. The arguments are in the order of the
    // placeholders, so a change to either format must keep both in step.
    if (NSLocale::currentLocale().usesMetricSystem())
        return NSString::stringWithFormat(NSLocalizedString("%i cm · about %i inches"), distance->centimetres, distance->inches);
    return NSString::stringWithFormat(NSLocalizedString("%i inches · about %i cm"), distance->inches, distance->centimetres);
}

std::string SnellenChartSettingsViewController::linesNotOfferedText(const acuity::OptotypeDisplay& display)
{
    std::vector<std::string> lines = SnellenChartView::linesNotOffered(display);
    if (lines.empty())
        return {};
    // Three lines are joined in two steps: "20/20" becomes "20/20, 20/15" and then "20/20, 20/15
    // and 20/13". With two lines only the last step runs, and a single line is used as it is. The
    // "and" goes through a localized format because its place and form depend on the language.
    std::string names = lines.front();
    for (size_t i = 1; i < lines.size(); ++i)
        names = i + 1 == lines.size() ? NSString::stringWithFormat(NSLocalizedString("%@ and %@"), names, lines[i]) : names + ", " + lines[i];
    // Whole sentences for one line and for several, as languages agree their words differently.
    std::string format = lines.size() == 1
        ? NSLocalizedString("This display cannot draw %@ sharply, so that line is not offered: use a higher scale or a denser display.")
        : NSLocalizedString("This display cannot draw %@ sharply, so those lines are not offered: use a higher scale or a denser display.");
    // Both sentences hold exactly one placeholder, which takes the joined names.
    return NSString::stringWithFormat(format, names);
}

void SnellenChartSettingsViewController::okAction()
{
    // Removes only this page, so whatever was pushed before it shows again. Without a navigation
    // controller the press does nothing.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}

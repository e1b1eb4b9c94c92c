/*
 * Fills the result screen from a score and an optional analysis, both of which have to be set
 * before the view loads. viewDidLoad writes the score and passes an analysis, if there is one, to
 * showAnalysis for the remaining labels and the plot. Both button actions pop the same navigation
 * stack and differ just in the transition.
 */
#include "Classes/ColorIQResultViewController.h"

#include "Classes/ColorIQErrorPlotView.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<ColorIQResultViewController> registration;

ColorIQResultViewController::~ColorIQResultViewController()
{
    // view() loads the view on first use, so the check keeps the destructor from loading one
    // merely to empty it.
    if (isViewLoaded())
        KWViewUtil::removeAllSubview(*view());
}

void ColorIQResultViewController::registerClass()
{
    // The nib's connections refer to these strings, so a name changed here has to change there
    // too.
    UIClassDescription<ColorIQResultViewController, KWViewController>()
        .outlet("resultLabel", &ColorIQResultViewController::m_resultLabel)
        .outlet("errorScoreLabel", &ColorIQResultViewController::m_errorScoreLabel)
        .outlet("confusionAxisLabel", &ColorIQResultViewController::m_confusionAxisLabel)
        .outlet("momentLabel", &ColorIQResultViewController::m_momentLabel)
        .outlet("errorPlotView", &ColorIQResultViewController::m_errorPlotView)
        .action("testAgainAction", &ColorIQResultViewController::testAgainAction)
        .action("homeAction", &ColorIQResultViewController::homeAction)
        .registerClass();
}

void ColorIQResultViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    // An outlet the nib leaves unconnected is null, and its text is then skipped.
    if (m_resultLabel)
        m_resultLabel->setText(NSString::stringWithFormat(NSLocalizedString("Your Score: %i"), m_score));
    if (m_analysis)
        showAnalysis(*m_analysis);
}

void ColorIQResultViewController::showAnalysis(const vision::arrangement::ArrangementAnalysis& analysis)
{
    if (m_errorScoreLabel)
        m_errorScoreLabel->setText(NSString::stringWithFormat(NSLocalizedString("Error score: %i"), analysis.errorScore));
    // Two lookups: the axis name is itself a key, and its translation goes into the translated
    // sentence.
    if (m_confusionAxisLabel)
        m_confusionAxisLabel->setText(NSString::stringWithFormat(NSLocalizedString("Confusion axis: %@"), NSLocalizedString(confusionAxisName(analysis.confusionAxis))));
    if (m_momentLabel) {
        // The localized variant writes the decimals in the user's locale, so 1.5 can read as 1,50.
        m_momentLabel->setText(NSString::localizedStringWithFormat(NSLocalizedString("Confusion index %.2f, selectivity index %.2f"), analysis.moment.confusionIndex,
            analysis.moment.selectivityIndex));
    }
    if (m_errorPlotView)
        m_errorPlotView->setAnalysis(analysis);
}

void ColorIQResultViewController::testAgainAction()
{
    // Outside a navigation stack the button does nothing.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}

// Back to the board, like testAgainAction, only with a page curl.
void ColorIQResultViewController::homeAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerAnimated(true);
}

/*
 * Shows one result from its own copy and can delete the stored one in two steps. deleteAction()
 * only brings up the question; confirmDeleteAction() removes the row by its identifier and leaves
 * the screen, and cancelDeleteAction() returns to the plain view. showQuestion() is the one place
 * that changes both m_askingToDelete and the visible controls, which keeps them in step. Each
 * outlet is tested before use, so the logic also runs without its views.
 */
#include "Classes/ResultDetailViewController.h"

#include "Classes/MyResultsViewController.h"
#include "Classes/ResultStore.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<ResultDetailViewController> registration;

ResultDetailViewController::ResultDetailViewController(NibNamedAfterClass nib, TestResult result)
    : KWViewController(nib)
    , m_result(std::move(result))
{
}

void ResultDetailViewController::registerClass()
{
    UIClassDescription<ResultDetailViewController, KWViewController>()
        .outlet("titleLabel", &ResultDetailViewController::m_titleLabel)
        .outlet("detailLabel", &ResultDetailViewController::m_detailLabel)
        .outlet("questionLabel", &ResultDetailViewController::m_questionLabel)
        .outlet("deleteButton", &ResultDetailViewController::m_deleteButton)
        .outlet("confirmButton", &ResultDetailViewController::m_confirmButton)
        .outlet("cancelButton", &ResultDetailViewController::m_cancelButton)
        .action("backAction", &ResultDetailViewController::backAction)
        .action("deleteAction", &ResultDetailViewController::deleteAction)
        .action("confirmDeleteAction", &ResultDetailViewController::confirmDeleteAction)
        .action("cancelDeleteAction", &ResultDetailViewController::cancelDeleteAction)
        .registerClass();
}

void ResultDetailViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    if (m_titleLabel)
        m_titleLabel->setText(MyResultsViewController::rowTitle(m_result));
    if (m_detailLabel) {
        // Two stored values have a wording of their own; anything else, an empty string included,
        // reads as not asked.
        std::string correction = m_result.correction == "glasses" ? NSLocalizedString("with glasses or contact lenses")
            : m_result.correction == "none"                       ? NSLocalizedString("without glasses")
                                                                  : NSLocalizedString("not asked");
        // The three placeholders are filled in argument order: date line, glasses, result. The
        // detail is joined on after formatting and so is not part of the translated text.
        m_detailLabel->setText(NSString::stringWithFormat(NSLocalizedString("Taken: %@\nGlasses: %@\nResult: %@"),
                                   MyResultsViewController::rowSubtitle(m_result), correction, MyResultsViewController::shownResult(m_result))
            + "\n\n" + MyResultsViewController::shownDetail(m_result));
    }
    // Sets the starting state, with the delete button visible and the question and its two buttons
    // hidden.
    showQuestion(false);
}

// The flag is set before any outlet is looked at, so confirmDeleteAction() can rely on it even if
// a button is absent. The delete button is the inverse of the other three controls.
void ResultDetailViewController::showQuestion(bool asking)
{
    m_askingToDelete = asking;
    if (m_questionLabel)
        m_questionLabel->setHidden(!asking);
    if (m_confirmButton)
        m_confirmButton->setHidden(!asking);
    if (m_cancelButton)
        m_cancelButton->setHidden(!asking);
    if (m_deleteButton)
        m_deleteButton->setHidden(asking);
}

void ResultDetailViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void ResultDetailViewController::deleteAction()
{
    showQuestion(true);
}

void ResultDetailViewController::cancelDeleteAction()
{
    showQuestion(false);
}

void ResultDetailViewController::confirmDeleteAction()
{
    // Without a question on screen a confirmation does nothing, so no path deletes in a single
    // step.
    if (!m_askingToDelete)
        return;
    auto store = ResultStore::openInDocuments();
    // The store is opened for this one removal and closed when the method returns. A failure to
    // open it is carried over into the same result type, so one branch below reports both kinds of
    // error.
    NSResult<void> removed = store ? (*store)->remove(m_result.identifier) : NSResult<void>::failure(store.error());
    if (!removed) {
        const std::string& error = removed.error();
        NSLog("Cannot delete the result: %@", error);
        if (m_questionLabel)
            m_questionLabel->setText(NSString::stringWithFormat(NSLocalizedString("It could not be deleted: %@"), error));
        // The screen stays with the question still up, so confirming again makes another attempt.
        return;
    }
    backAction();
}

/*
 * Runs one eye's letter test and shows its state. A key or "Can't read" becomes a character that
 * goes through answer() to the test object, which decides what comes next; showLine then redraws
 * line, mark and progress from it. When the test reports its end, the score is stored in the
 * session and the next instruction screen is pushed.
 */
#include "Classes/CheckupAcuityViewController.h"

#include "Classes/CheckupDisplay.h"
#include "Classes/CheckupInstructionViewController.h"
#include "Classes/CheckupLetterLineView.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWRandom.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILabel.h"

static KWClassRegistration<CheckupAcuityViewController> registration;

// The smallest line is worked out here, once, from the display as it is at construction, and
// bounds the whole test. The lambda holds the reference to the random source, so the source lives
// as long as the test keeps the function.
CheckupAcuityViewController::CheckupAcuityViewController(NibNamedAfterClass nib, RefPtr<CheckupSession> session, CheckupSession::Eye eye)
    : CheckupStepViewController(nib, std::move(session))
    , m_eye(eye)
    , m_test(std::make_unique<acuity::LetterAcuityTest>(CheckupDisplay::smallestLogMAR(CheckupDisplay::current()),
          [random = makeRef<KWRandom>()](int bound) { return static_cast<int>(random->nextInt(bound)); }))
{
}

void CheckupAcuityViewController::registerClass()
{
    UIClassDescription<CheckupAcuityViewController, CheckupStepViewController>()
        .outlet("letterLineView", &CheckupAcuityViewController::m_letterLineView)
        .outlet("titleLabel", &CheckupAcuityViewController::m_titleLabel)
        .outlet("progressLabel", &CheckupAcuityViewController::m_progressLabel)
        .action("letterAction", &CheckupAcuityViewController::letterAction)
        .action("cantReadAction", &CheckupAcuityViewController::cantReadAction)
        .registerClass();
}

void CheckupAcuityViewController::viewDidLoad()
{
    CheckupStepViewController::viewDidLoad();
    if (m_titleLabel)
        m_titleLabel->setText(m_eye == CheckupSession::Eye::Right ? NSLocalizedString("Right Eye") : NSLocalizedString("Left Eye"));
    showLine();
}

void CheckupAcuityViewController::showLine()
{
    if (m_letterLineView)
        m_letterLineView->setLine(m_test->line(), CheckupDisplay::drawnPoints(CheckupDisplay::current(), m_test->lineLogMAR()), m_test->letterIndex());
    if (m_progressLabel) {
        // letterIndex counts from 0, hence the + 1 for the person reading it.
        m_progressLabel->setText(NSString::stringWithFormat(NSLocalizedString("Line %i of %i, letter %i of %i"), m_test->lineNumber(), m_test->lineCount(),
            m_test->letterIndex() + 1, acuity::lettersPerLine));
    }
}

void CheckupAcuityViewController::letterAction(UIButton* key)
{
    // The key's title is the answer itself, so a title that is not exactly one character is
    // ignored, as is a null key.
    std::string title = key ? key->titleForState(UIControlStateNormal) : std::string();
    if (title.size() == 1)
        answer(title[0]);
}

void CheckupAcuityViewController::cantReadAction()
{
    // An unread letter takes the same path as a named one and so moves the test on too.
    answer(acuity::unreadLetter);
}

void CheckupAcuityViewController::answer(char letter)
{
    // Taps that arrive while the next screen moves in belong to no letter.
    if (m_test->isFinished())
        return;
    m_test->answer(letter);
    if (!m_test->isFinished()) {
        showLine();
        return;
    }
    // The score is stored before the next screen is made, since that screen receives the same
    // session.
    session().setAcuity(m_eye, { m_test->logMAR(), m_test->lettersRight(), m_test->transcript() });
    // The right eye is tested first: its end leads to covering it for the left eye's test, and the
    // left eye's end leads to the plates.
    auto next = m_eye == CheckupSession::Eye::Right ? CheckupInstructionViewController::Step::CoverRightEye
                                                    : CheckupInstructionViewController::Step::ColourPlates;
    pushNext(KWViewUtil::initWithNibNameUsingClassName<CheckupInstructionViewController>(&session(), next));
}

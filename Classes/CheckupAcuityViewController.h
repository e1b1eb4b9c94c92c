#pragma once

#include "Classes/CheckupStepViewController.h"
#include "VisionScience/acuity/LetterAcuityTest.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIButton.h"
#include "Classes/CheckupLetterLineView.h"

#include <memory>

// One eye's letter acuity test: a line of five letters at a time, largest first, and a keypad of
// the ten letters and "Can't read" on which the person names each letter in turn. When the test
// ends, its score goes into the session and the next part follows.
class CheckupAcuityViewController : public CheckupStepViewController {
public:
    CheckupAcuityViewController(NibNamedAfterClass = NibNamedAfterClass::Yes, RefPtr<CheckupSession> = nullptr,
        CheckupSession::Eye = CheckupSession::Eye::Right);
    static void registerClass();

    CheckupSession::Eye eye() const { return m_eye; }
    const acuity::LetterAcuityTest& test() const { return *m_test; }
    CheckupLetterLineView* letterLineView() const { return m_letterLineView.get(); }

    void viewDidLoad() override;

    // A keypad button, titled with its letter.
    void letterAction(UIButton*);
    void cantReadAction();

private:
    void answer(char letter);
    void showLine();

    CheckupSession::Eye m_eye;
    std::unique_ptr<acuity::LetterAcuityTest> m_test;
    RefPtr<CheckupLetterLineView> m_letterLineView;
    RefPtr<UILabel> m_titleLabel;
    RefPtr<UILabel> m_progressLabel;
};

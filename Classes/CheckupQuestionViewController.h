#pragma once

#include "Classes/CheckupStepViewController.h"
#include "Platform/UIKit/UILabel.h"

// "Do you wear glasses or contact lenses for this distance?": the answer is kept with the
// results. The distance is the one the letters are true to size at.
class CheckupQuestionViewController : public CheckupStepViewController {
public:
    using CheckupStepViewController::CheckupStepViewController;
    static void registerClass();

    void viewDidLoad() override;

    void yesAction();
    void noAction();

private:
    void answer(CheckupSession::Correction);

    RefPtr<UILabel> m_distanceLabel;
};

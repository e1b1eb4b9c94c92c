#pragma once

#include "Classes/CheckupStepViewController.h"
#include "Platform/UIKit/UILabel.h"

#include <string>

// The check-up's end: each eye's acuity, the colour-vision finding and what they mean in plain
// words. Showing it keeps the results, each in a transaction of its own; "Done" goes home.
class CheckupSummaryViewController : public CheckupStepViewController {
public:
    using CheckupStepViewController::CheckupStepViewController;
    static void registerClass();

    UILabel* rightEyeLabel() const { return m_rightEyeLabel.get(); }
    UILabel* leftEyeLabel() const { return m_leftEyeLabel.get(); }
    UILabel* colourLabel() const { return m_colourLabel.get(); }
    UILabel* adviceLabel() const { return m_adviceLabel.get(); }

    void viewDidLoad() override;

    void doneAction();

private:
    std::string eyeText(CheckupSession::Eye) const;

    RefPtr<UILabel> m_rightEyeLabel;
    RefPtr<UILabel> m_leftEyeLabel;
    RefPtr<UILabel> m_colourLabel;
    RefPtr<UILabel> m_adviceLabel;
    RefPtr<UILabel> m_savedLabel;
};

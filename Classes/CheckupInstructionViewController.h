#pragma once

#include "Classes/CheckupStepViewController.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIButton.h"

#include <string>

#include "VisionScience/acuity/OptotypeDisplay.h"

// A screen of the check-up that only instructs: cover an eye and hold the phone at the distance
// shown, or uncover both for the plates, or (without a known display density) that sharpness
// cannot be measured. "Continue" goes on to the part it introduces.
class CheckupInstructionViewController : public CheckupStepViewController {
public:
    enum class Step { CoverLeftEye, CoverRightEye, ColourPlates, SizeUnknown };

    CheckupInstructionViewController(NibNamedAfterClass = NibNamedAfterClass::Yes, RefPtr<CheckupSession> = nullptr,
        Step = Step::CoverLeftEye);
    static void registerClass();

    Step step() const { return m_step; }
    UILabel* headingLabel() const { return m_headingLabel.get(); }
    UILabel* messageLabel() const { return m_messageLabel.get(); }

    void viewDidLoad() override;

    void continueAction();
    // While the display's density is unknown: the card calibration, after which Continue goes
    // on to the letters.
    void calibrateAction();

    // "Hold the phone 57 cm (22 in) from your eyes.", or why there is no such distance.
    static std::string distanceText(const acuity::OptotypeDisplay&);

private:
    Step m_step;
    RefPtr<UILabel> m_headingLabel;
    RefPtr<UILabel> m_messageLabel;
    RefPtr<UIButton> m_calibrateButton;
};

#pragma once

#include "Classes/CheckupStepViewController.h"

// The check-up's first screen: what follows, a way to start it and a way to the results kept.
class CheckupViewController : public CheckupStepViewController {
public:
    using CheckupStepViewController::CheckupStepViewController;
    static void registerClass();

    // Every start is a new check-up.
    void startAction();
    void myResultsAction();
};

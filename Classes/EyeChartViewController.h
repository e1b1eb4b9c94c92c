#pragma once

#include "KWLibrary/KWViewController.h"

// The eye chart. For now a screen with its title and the way back.
class EyeChartViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    // Back to the home menu.
    void backAction();
};

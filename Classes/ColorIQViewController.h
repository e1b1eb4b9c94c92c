#pragma once

#include "KWLibrary/KWViewController.h"

// The colour ordering test. For now a screen with its title and the way back.
class ColorIQViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    // Back to the home menu.
    void backAction();
};

#pragma once

#include "KWLibrary/KWViewController.h"

// The colour-vision plate gallery. For now a screen with its title and the way back.
class ColorTestViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    // Back to the home menu.
    void homeAction();
};

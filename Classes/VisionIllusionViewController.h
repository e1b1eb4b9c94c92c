#pragma once

#include "KWLibrary/KWViewController.h"

// The optical illusion gallery. For now a screen with its title and the way back.
class VisionIllusionViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    // Back to the home menu.
    void homeAction();
};

#pragma once

#include "KWLibrary/KWViewController.h"

// The eye chart's settings, shown over the chart. For now a screen with its title and the way back.
class SnellenChartSettingsViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    // Reveals the chart beneath.
    void okAction();
};

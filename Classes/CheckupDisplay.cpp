/*
 * Relates the letter test's lines to the screen's pixels, from the saved calibration to the size a
 * letter is drawn at.
 */
#include "Classes/CheckupDisplay.h"

#include "Classes/ScreenCalibrationViewController.h"
#include "Classes/SnellenChartView.h"
#include "VisionScience/acuity/LetterAcuityTest.h"

#include <cmath>

namespace CheckupDisplay {

namespace {

// The best acuity a letter chart measures; a display that draws smaller still stops here.
constexpr double bestLineLogMAR = -0.3;

}

acuity::OptotypeDisplay current()
{
    ScreenCalibrationViewController::restoreSavedCalibration();
    return SnellenChartView::screenDisplay();
}

double smallestLogMAR(const acuity::OptotypeDisplay& display)
{
    int lines = 0;
    while (acuity::LetterAcuityTest::lineLogMAR(lines + 1) > bestLineLogMAR - 1e-9
        && display.canDraw(acuity::OptotypeDisplay::pointsForLogMAR(acuity::LetterAcuityTest::lineLogMAR(lines + 1))))
        ++lines;
    return acuity::LetterAcuityTest::lineLogMAR(lines);
}

double drawnPoints(const acuity::OptotypeDisplay& display, double logMAR)
{
    return display.drawnPixels(acuity::OptotypeDisplay::pointsForLogMAR(logMAR)) / display.pixelsPerPoint();
}

}

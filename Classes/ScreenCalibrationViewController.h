#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UILabel.h"

#include <string>

// Measures the display's density against a bank card, for a screen whose density nobody reports
// (a browser page): the person holds a card flat against the screen, one long edge on the top of
// a green band, and makes the band exactly as high as the card's short side by dragging or with
// the - and + buttons. The 320-point screen is narrower than a card at any real density, so the
// card is matched across its short side. Save keeps the density in the documents folder, where
// every later start finds it, and the chart then states its true distance.
class ScreenCalibrationViewController : public KWViewController {
public:
    static constexpr const char* calibrationFileName = "display.pinfo";
    static constexpr CGFloat bandTop = 60;
    static constexpr CGFloat smallestBand = 100;
    static constexpr CGFloat largestBand = 340;
    // The phone's design: 163 points to the inch.
    static constexpr CGFloat designPointsPerInch = 163;

    using KWViewController::KWViewController;
    static void registerClass();

    // Gives the main screen the density saved by an earlier calibration, unless it has one.
    static void restoreSavedCalibration();
    static std::string calibrationFilePath();

    UIView* cardView() const { return m_cardView.get(); }
    UILabel* densityLabel() const { return m_densityLabel.get(); }
    CGFloat bandHeight() const { return m_bandHeight; }
    // The density at which the band, as high as it is, matches a card's short side.
    CGFloat measuredPixelsPerInch() const;

    void viewDidLoad() override;
    void touchesBegan(const UITouchSet&, UIEvent*) override;
    void touchesMoved(const UITouchSet&, UIEvent*) override;

    // One device pixel lower or higher.
    void narrowAction();
    void widenAction();
    void saveAction();
    void cancelAction();

    void setBandHeight(CGFloat);

private:
    void close();

    RefPtr<UIView> m_cardView;
    RefPtr<UILabel> m_densityLabel;
    CGFloat m_bandHeight { largestBand };
    CGFloat m_dragStartY { 0 };
    CGFloat m_dragStartHeight { 0 };
};

#pragma once

#include "Classes/SnellenChartView.h"
#include "Classes/SnellenChartViewDelegate.h"
#include "Classes/TapAwareScrollViewDelegate.h"
#include "KWLibrary/KWViewController.h"
#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSMutableDictionary.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UIToolbar.h"

#include <string>

// The eye chart: the Snellen chart over the whole screen, with a toolbar (back, settings) and a
// navigation bar lying one point lower behind it. The bars stand over the chart when the screen
// appears and fade out five seconds later; a single tap on the chart toggles them, and five
// seconds after each return they fade again. A hidden bar lies below the chart, so that taps
// reach the chart.
//
// The toolbar's hint says at which distance the chart's letters have their true size on this
// display; while the display's density is unknown it offers the card calibration instead.
//
// The screen also keeps the chart type in "setting.pinfo" in the documents folder.
class EyeChartViewController : public KWViewController, public TapAwareScrollViewDelegate, public SnellenChartViewDelegate {
public:
    static constexpr double hideBarDelay = 5.0;
    static constexpr double barAnimationDuration = 0.4;
    static constexpr const char* settingFileName = "setting.pinfo";
    static constexpr const char* chartTypeKey = "type";
    static constexpr int highestChartType = 2;
    // Where a settings path that cannot be formed is reported.
    static constexpr NSAssertionPlace settingFilePathAssertionPlace { "Classes/EyeChartViewController", 242 };

    using KWViewController::KWViewController;
    ~EyeChartViewController() override;
    static void registerClass();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    SnellenChartView* snellenChartView() const { return m_snellenChartView.get(); }
    UIToolbar* downBar() const { return m_downBar.get(); }
    UINavigationBar* fakeBar() const { return m_fakeBar.get(); }
    // The hide timer still pending, if any.
    NSTimer* hideBarTimer() const { return m_hideBarTimer.get(); }

    void activateHideBarTimer(bool activate);
    void timerCall(NSTimer*);
    void showBar(bool show, bool animated);
    void showbar_AnimationDidStop(const std::string& animationID, bool finished, void* context);
    void hidebar_AnimationDidStop(const std::string& animationID, bool finished, void* context);

    void didTapWithCount(int tapCount, CGPoint) override;
    void didTapAtLine(int line, int type) override;

    void backAction();
    void settingAction();
    // The hint's action while the density is unknown: opens the card calibration.
    void calibrateAction();

    UIButton* distanceHint() const { return m_distanceHint.get(); }
    // "Hold at D in (C cm)", or "Calibrate for true size" while the display's density is unknown.
    static std::string distanceHintText(const acuity::OptotypeDisplay&);

    // The chart type in force is the chart view's; before the view has loaded there is none (0).
    void setSnellenChartType(int type);
    int snellenChartType() const;

    // The chart setting store. The type read by a load seeds the chart when the view next loads.
    int type() const { return m_type; }
    void initDict();
    bool loadChartSetting();
    void saveChartSetting();
    const std::string& dictPath() const { return m_dictPath; }
    // The settings file in that documents folder; an empty folder cannot hold it, which is a
    // fault of the program.
    std::string settingFilePathInFolder(const std::string& documentsFolder) const;

private:
    void putBarsAboveChart();
    void putBarsBelowChart();
    void updateDistanceHint();

    // Not owned: the run loop holds a scheduled timer until it fires or is invalidated.
    WeakPtr<NSTimer> m_hideBarTimer;
    RefPtr<SnellenChartView> m_snellenChartView;
    RefPtr<UIToolbar> m_downBar;
    RefPtr<UINavigationBar> m_fakeBar;
    RefPtr<UIButton> m_distanceHint;
    // Between viewDidAppear and viewWillDisappear.
    bool m_isOnScreen { false };
    int m_type { 0 };
    std::string m_dictPath;
    RefPtr<NSMutableDictionary> m_dict;
};

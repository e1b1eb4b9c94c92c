#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UIWindow;

// A key press: a touch held on the front-most visible button that shows one of the key's titles
// (the first title shown wins), so that a screen cannot tell a key from a finger. When the button
// is there but its bar has faded out, the press first taps the screen's content, as a person
// would to bring the bars back, and presses the button once it shows.
//
// The press runs on the main run loop: it begins at once and ends `holdSeconds` later (after the
// bars' return when there is one). One press runs at a time; a key while one runs is dropped.
class UIKeyPress final : public NSObject {
public:
    static constexpr double holdSeconds = 0.1;
    // How long the press waits for a faded bar to show again before it gives up.
    static constexpr double revealLimitSeconds = 1.0;
    // Apart from the mouse's and the fingers' touches; the script driver has no touch down while
    // a key is pressed.
    static constexpr std::uintptr_t touchIdentifier = 2;

    static void start(UIWindow&, const std::vector<std::string>& titles);
    static bool isUnderWay();

    UIKeyPress(UIWindow&, std::vector<std::string> titles);
    ~UIKeyPress() override;

private:
    void begin();
    // Presses the front-most visible button with one of the titles; false when none shows.
    bool pressShownButton();
    void touchDown(CGPoint, void (UIKeyPress::*next)());
    void touchUp();
    void pressWhenShown();
    void finish();
    void later(void (UIKeyPress::*step)(), double delay);
    // Where a tap reaches the screen's content rather than a control, if anywhere.
    std::optional<CGPoint> contentPoint() const;

    Ref<UIWindow> m_window;
    std::vector<std::string> m_titles;
    CGPoint m_point;
    void (UIKeyPress::*m_afterTouch)() { nullptr };
    double m_revealDeadline { 0 };
};

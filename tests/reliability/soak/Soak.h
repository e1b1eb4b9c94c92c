#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UILayoutLoader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class Kestrova2AppDelegate;
class TouchSimulator;
class UIView;
class UIWindow;

// A seeded random-event run of the whole application in this process, on the manual clock: taps,
// double taps, drags, flicks, long presses and waits at random places and times, some aimed at
// the buttons, rows and blocks on screen so that every screen is reached. After every event the
// application's standing rules are checked. The same seed gives the same run, event for event.
class Soak {
public:
    struct Options {
        std::uint64_t seed { 1 };
        std::string bundleFolder;
        std::string documentsFolder;
        // The window is drawn after every this many events (0: never).
        unsigned displayEvery { 50 };
        // Events from this number on are written to standard error as they are played.
        std::uint64_t traceFrom { UINT64_MAX };
    };
    struct Failure {
        std::uint64_t event { 0 };
        std::string message;
    };

    explicit Soak(Options);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // Plays events until `count` have been played in all or a rule is broken.
    std::optional<Failure> run(std::uint64_t count);
    std::uint64_t eventsPlayed() const { return m_eventsPlayed; }
    // How many events found each screen class on top of the stack.
    const std::map<std::string, std::uint64_t>& screensOnTop() const { return m_screensOnTop; }

    // The first broken rule, if any; it also notes the screens on the stack, so that one that has
    // left it can be seen to go.
    std::optional<std::string> checkInvariants();

    UIWindow& window() const;
    Kestrova2AppDelegate& delegate() const { return *m_delegate; }
    TouchSimulator& touches() const { return *m_touches; }
    // Lets the clock run until every animation and pending switch has ended.
    void settle();
    // Taps the front-most visible view showing `text` and lets everything settle; false when
    // none shows it.
    bool tapViewShowing(const std::string& text);

private:
    enum class Kind { Tap, DoubleTap, Drag, Flick, LongPress, Wait };
    void playOne();
    CGPoint randomPoint();
    // Somewhere on a button, bar button, row or block that would take the touch, or anywhere.
    CGPoint targetPoint();
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    void trace(const char* what, CGPoint from, CGPoint to, double seconds) const;

    Options m_options;
    std::mt19937_64 m_random;
    // The display's density as the run found it, put back when it ends.
    std::optional<CGFloat> m_pixelsPerInchFound;
    UILayoutLoader::MainInterface m_interface;
    Kestrova2AppDelegate* m_delegate { nullptr };
    std::unique_ptr<TouchSimulator> m_touches;
    std::uint64_t m_eventsPlayed { 0 };
    std::map<std::string, std::uint64_t> m_screensOnTop;
    // Every screen that has been seen on the stack and is still alive.
    std::vector<WeakPtr<KWViewController>> m_screensSeen;
};

#pragma once

#include "Classes/RootViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TemporaryFolder.h"

#include <cstddef>
#include <memory>
#include <string>

namespace benchmark {
class State;
}
// A bundle folder of its own: the built bundle's layouts and pictures, with a content database of
// `count` pictures in each gallery made from the built one's illusions, taken in turn.
class SyntheticBundle {
public:
    explicit SyntheticBundle(int count);
    const std::string& path() const { return m_folder.path(); }

private:
    TemporaryFolder m_folder;
};

// The application as launch leaves it, at scale 2 (or the one given) on a manual clock: the home menu at the root of
// a screen stack in a window, over the given bundle. Frames are drawn only when asked for.
class ScreenBench {
public:
    static constexpr double frameInterval = 1.0 / 60;

    explicit ScreenBench(const std::string& bundlePath = KESTROVA_BUNDLE_DIR, CGFloat scale = 2);
    ~ScreenBench();
    ScreenBench(const ScreenBench&) = delete;
    ScreenBench& operator=(const ScreenBench&) = delete;

    UIWindow& window() { return m_window; }
    RootViewController& home() { return *m_home; }
    KWNavigationController& stack() { return *m_stack; }
    template<typename Screen> Screen& top() { return dynamic_cast<Screen&>(m_stack->topViewController()); }

    // Runs a home menu action and plays the move-in to its end.
    template<typename Screen> Screen& open(void (RootViewController::*action)())
    {
        (m_home.get()->*action)();
        play(0.6);
        return top<Screen>();
    }
    // Frames at 60 a second for that long, each drawn.
    void play(double seconds);
    // One frame: time moves on by a frame and what changed is drawn.
    CGRect frame();
    // The whole window drawn again, as after a change of every pixel.
    void fullFrame();
    void touch(UITouchPhase, CGPoint);

private:
    Ref<NSManualClock> m_clock { makeRef<NSManualClock>(100) };
    Ref<UIWindow> m_window { makeRef<UIWindow>() };
    RefPtr<RootViewController> m_home;
    RefPtr<KWNavigationController> m_stack;
    std::string m_savedResourcePath;
    TemporaryFolder m_documents;
};

// Argument 0 of a benchmark: 0 for the built bundle (none made), otherwise a synthetic one of that size.
std::unique_ptr<SyntheticBundle> bundleFor(const benchmark::State&);

// The process's peak resident size so far, and its resident size now, in megabytes.
double peakResidentMegabytes();
double residentMegabytes();

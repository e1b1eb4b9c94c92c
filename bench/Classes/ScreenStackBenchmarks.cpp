// What opening a screen from the home menu costs: loading its layout, and drawing the frames of the
// move-in and of the reveal back at scale 2.
#include "Classes/AboutViewController.h"
#include "Classes/RootViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

template<typename Screen>
void BM_LoadLayout(benchmark::State& state)
{
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    for (auto _ : state) {
        Ref screen = KWViewUtil::initWithNibNameUsingClassName<Screen>();
        benchmark::DoNotOptimize(screen->view());
    }
}
BENCHMARK(BM_LoadLayout<RootViewController>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLayout<AboutViewController>)->Unit(benchmark::kMicrosecond);

// One round trip: About moves in from the right, then the home menu is revealed from the left, each
// half a second of frames at 60 a second, every frame drawn into the window.
void BM_AboutRoundTripFrames(benchmark::State& state)
{
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    Ref clock = makeRef<NSManualClock>();
    NSRunLoop::mainRunLoop().reset(clock);
    Ref window = makeRef<UIWindow>();
    window->setScale(2);
    window->setHidden(false);
    Ref home = KWViewUtil::initWithNibNameUsingClassName<RootViewController>();
    Ref stack = makeRef<KWNavigationController>(home);
    window->addSubview(*stack->view());
    window->displayIfNeeded();

    constexpr int framesPerSwitch = 33;
    auto drawFrames = [&] {
        for (int frame = 0; frame < framesPerSwitch; ++frame) {
            clock->advance(1.0 / 60);
            window->displayIfNeeded();
        }
    };
    for (auto _ : state) {
        home->aboutAction();
        drawFrames();
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
        drawFrames();
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * framesPerSwitch,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AboutRoundTripFrames)->Unit(benchmark::kMillisecond);

}

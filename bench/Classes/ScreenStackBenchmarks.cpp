// What opening a screen from the home menu costs: loading its layout, and drawing the frames of the
// move-in and of the reveal back at scale 2.
#include "bench/Classes/ScreenBench.h"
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
    ScreenBench bench;
    bench.window().displayIfNeeded();

    constexpr int framesPerSwitch = 33;
    auto drawFrames = [&] {
        for (int frame = 0; frame < framesPerSwitch; ++frame)
            bench.frame();
    };
    for (auto _ : state) {
        bench.home().aboutAction();
        drawFrames();
        bench.stack().popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
        drawFrames();
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * framesPerSwitch,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AboutRoundTripFrames)->Unit(benchmark::kMillisecond);

}

// What the illusion gallery costs: building one page (its row read, its picture decoded, its texts
// laid out), and the frames of a page turn drawn at scale 2 with the next page built on the way.
#include "bench/Classes/ScreenBench.h"
#include "Classes/RootViewController.h"
#include "Classes/VisionIllusionImageBrowseView.h"
#include "Classes/VisionIllusionViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IllusionPageBuild(benchmark::State& state)
{
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    int pk = 1;
    for (auto _ : state) {
        auto page = makeRef<VisionIllusionImageBrowseView>(CGRectMake(0, 0, 320, 460));
        page->setVisionIllusionImagePk(pk);
        benchmark::DoNotOptimize(page.ptr());
        pk = pk % 42 + 1;
    }
}
BENCHMARK(BM_IllusionPageBuild)->Unit(benchmark::kMicrosecond);

// Next, then Previous: each an animated scroll of one page, every frame drawn into the window.
void BM_IllusionPageTurnFrames(benchmark::State& state)
{
    ScreenBench bench;
    auto& browser = bench.open<VisionIllusionViewController>(&RootViewController::visionIllusionAction);

    constexpr int framesPerTurn = 30;
    auto drawFrames = [&] {
        for (int frame = 0; frame < framesPerTurn; ++frame)
            bench.frame();
    };
    for (auto _ : state) {
        browser.nextImageAction();
        drawFrames();
        browser.privouseImageAction();
        drawFrames();
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * framesPerTurn,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IllusionPageTurnFrames)->Unit(benchmark::kMillisecond);

} // namespace

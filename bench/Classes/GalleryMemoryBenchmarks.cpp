// Resident memory while a gallery is browsed: every page swiped through, one after the other, and
// an index list of every picture scrolled from top to bottom. The peak is the process's, so each
// size is measured in a process of its own (scripts/bench.sh runs them one by one).
#include "bench/Classes/ScreenBench.h"

#include "Classes/PictureBrowseView.h"
#include "Classes/PictureListViewController.h"
#include "Classes/VisionIllusionViewController.h"
#include "Platform/UIKit/UITableView.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_GallerySwipeMemory(benchmark::State& state)
{
    auto bundle = bundleFor(state);
    size_t mostPagesAlive = 0;
    double before = 0;
    for (auto _ : state) {
        ScreenBench app(bundle ? bundle->path() : KESTROVA_BUNDLE_DIR);
        before = residentMegabytes();
        auto& browser = app.open<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
        const int count = browser.imageCount();
        for (int page = 1; page < count; ++page) {
            browser.nextImageAction();
            app.play(0.4);
            const auto& slots = browser.imageBrowseViewArray();
            mostPagesAlive = std::max(mostPagesAlive, static_cast<size_t>(std::count_if(slots.begin(), slots.end(), [](auto& slot) { return slot; })));
        }
        if (browser.currentImageNumber() != count - 1)
            state.SkipWithError("the swipes did not reach the last page");
    }
    state.counters["peakMB"] = peakResidentMegabytes();
    state.counters["screenMB"] = peakResidentMegabytes() - before;
    state.counters["pagesAlive"] = static_cast<double>(mostPagesAlive);
}
// 0: the built content.
BENCHMARK(BM_GallerySwipeMemory)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IndexListMemory(benchmark::State& state)
{
    auto bundle = bundleFor(state);
    double before = 0;
    for (auto _ : state) {
        ScreenBench app(bundle ? bundle->path() : KESTROVA_BUNDLE_DIR);
        before = residentMegabytes();
        auto& browser = app.open<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
        browser.listAction();
        app.play(0.8);
        UITableView& table = *app.top<PictureListViewController>().table();
        const CGFloat end = table.contentSize().height - table.bounds().size.height;
        for (CGFloat offset = 0; offset < end; offset += 40) {
            table.setContentOffset(CGPointMake(0, offset));
            app.frame();
        }
    }
    state.counters["peakMB"] = peakResidentMegabytes();
    state.counters["screenMB"] = peakResidentMegabytes() - before;
}
BENCHMARK(BM_IndexListMemory)->Arg(0)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

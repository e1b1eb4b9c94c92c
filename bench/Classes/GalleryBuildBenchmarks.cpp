// What building a gallery's screens costs, on the built content (42 illusions) and on a gallery of
// 1,000 pictures: one page (its row read, its picture decoded, its texts laid out) and a whole
// index list (every row read, every icon decoded, the table filled for its first screen).
#include "bench/Classes/ScreenBench.h"

#include "Classes/TapAwareScrollView.h"
#include "Classes/VisionIllusionImageBrowseView.h"
#include "Classes/VisionIllusionListViewController.h"
#include "Classes/VisionIllusionViewController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UITableView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 0: the built content; otherwise a synthetic gallery of that many pictures.
std::unique_ptr<SyntheticBundle> bundleFor(const benchmark::State& state)
{
    return state.range(0) ? std::make_unique<SyntheticBundle>(static_cast<int>(state.range(0))) : nullptr;
}

void BM_GalleryPageBuild(benchmark::State& state)
{
    auto bundle = bundleFor(state);
    ScreenBench app(bundle ? bundle->path() : KESTROVA_BUNDLE_DIR);
    auto& browser = app.open<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
    const std::vector<int> keys = browser.pkArray();
    const CGRect frame = browser.scrollView()->bounds();
    size_t next = 0;
    for (auto _ : state) {
        Ref page = makeRef<VisionIllusionImageBrowseView>(frame);
        page->setVisionIllusionImagePk(keys[next]);
        benchmark::DoNotOptimize(page.ptr());
        next = (next + 1) % keys.size();
    }
    state.counters["pictures"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_GalleryPageBuild)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_IndexListBuild(benchmark::State& state)
{
    auto bundle = bundleFor(state);
    ScreenBench app(bundle ? bundle->path() : KESTROVA_BUNDLE_DIR);
    int rows = 0;
    for (auto _ : state) {
        Ref list = KWViewUtil::initWithNibNameUsingClassName<VisionIllusionListViewController>();
        list->view();
        UITableView& table = *list->table();
        table.layoutIfNeeded();
        rows = 0;
        for (int section = 0; section < list->numberOfSectionsInTableView(&table); ++section)
            rows += list->numberOfRowsInSection(&table, section);
    }
    state.counters["rows"] = rows;
    state.counters["row"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndexListBuild)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

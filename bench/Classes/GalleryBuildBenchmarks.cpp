// What building a gallery's screens costs, on the built content (42 illusions) and on a gallery of
// 1,000 pictures: one page (its row read, its picture decoded, its texts laid out) and a whole
// index list (every row read, every icon decoded, the table filled for its first screen).
#include "bench/Classes/ScreenBench.h"

#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Platform/UIKit/UIImage.h"
#include "Classes/TapAwareScrollView.h"
#include "Classes/VisionIllusionImageBrowseView.h"
#include "Classes/VisionIllusionListViewController.h"
#include "Classes/VisionIllusionViewController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UITableView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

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
// The built content's case is BM_IllusionPageBuild.
BENCHMARK(BM_GalleryPageBuild)->Arg(1000)->Unit(benchmark::kMillisecond);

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

// The part of the index list that is reading: every row read and its icon decoded, so that the
// list's own cost a row is the difference.
void BM_IndexListRowsRead(benchmark::State& state)
{
    auto bundle = bundleFor(state);
    ScreenBench app(bundle ? bundle->path() : KESTROVA_BUNDLE_DIR);
    size_t rows = 0;
    for (auto _ : state)
        rows = PictureGalleryContent::readListRows(visionIllusionGallery).size();
    state.counters["row"] = benchmark::Counter(static_cast<double>(state.iterations() * rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndexListRowsRead)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

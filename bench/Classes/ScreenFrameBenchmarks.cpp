// What one frame of each screen costs at scale 2 (640 x 960 pixels) and at scale 3 (960 x 1440,
// the full frames only): the whole window drawn again, and the frames of the usual small changes, where only the changed areas are drawn.
#include "bench/Classes/ScreenBench.h"

#include "Classes/AboutViewController.h"
#include "Classes/ColorIQResultViewController.h"
#include "Classes/ColorIQViewController.h"
#include "Classes/EyeChartViewController.h"
#include "Classes/PictureListViewController.h"
#include "Classes/SnellenChartSettingsViewController.h"
#include "Classes/TapAwareScrollView.h"
#include "Classes/VisionIllusionViewController.h"
#include "Platform/UIKit/UITableView.h"

#include <benchmark/benchmark.h>

namespace {

using Setup = void (*)(ScreenBench&);

VisionIllusionViewController& openGallery(ScreenBench& app)
{
    return app.open<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
}

PictureListViewController& openIndex(ScreenBench& app)
{
    openGallery(app).listAction();
    app.play(0.8);
    return app.top<PictureListViewController>();
}

// The chart settings come first; their OK reveals the chart.
EyeChartViewController& openEyeChart(ScreenBench& app)
{
    app.open<SnellenChartSettingsViewController>(&RootViewController::eyeChartAction).okAction();
    app.play(0.8);
    return app.top<EyeChartViewController>();
}

CGPoint boardSlotInWindow(ColorIQViewController& board, int slot)
{
    CGRect frame = ColorIQViewController::slotFrame(1, slot);
    return board.view()->convertPointToView(CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame)), nullptr);
}

// A block of the board's first row lifted and carried half-way to the next slot.
ColorIQViewController& pickUpBlock(ScreenBench& app)
{
    auto& board = app.open<ColorIQViewController>(&RootViewController::colorIQAction);
    CGPoint start = boardSlotInWindow(board, 3);
    app.touch(UITouchPhase::Began, start);
    for (int step = 1; step <= 6; ++step) {
        app.touch(UITouchPhase::Moved, CGPointMake(start.x, start.y + 4 * step));
        app.frame();
    }
    return board;
}

void home(ScreenBench&) { }
void galleryFront(ScreenBench& app) { openGallery(app); }
void galleryBack(ScreenBench& app)
{
    openGallery(app).didTapWithCount(2, CGPointMake(160, 240));
    app.play(1);
}
void galleryMidSwipe(ScreenBench& app)
{
    openGallery(app).scrollView()->setContentOffset(CGPointMake(160, 0));
    app.frame();
}
void indexList(ScreenBench& app) { openIndex(app); }
void eyeChart(ScreenBench& app) { openEyeChart(app); }
void boardMidDrag(ScreenBench& app) { pickUpBlock(app); }
void result(ScreenBench& app)
{
    app.open<ColorIQViewController>(&RootViewController::colorIQAction).showResultAction();
    app.play(0.8);
}
void about(ScreenBench& app) { app.open<AboutViewController>(&RootViewController::aboutAction); }

// Argument 0: the window's scale.
void BM_FullFrame(benchmark::State& state, Setup setup)
{
    ScreenBench app(KESTROVA_BUNDLE_DIR, static_cast<CGFloat>(state.range(0)));
    setup(app);
    for (auto _ : state)
        app.fullFrame();
}
#define FULL_FRAME_BENCHMARK(screen) BENCHMARK_CAPTURE(BM_FullFrame, screen, &screen)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)
FULL_FRAME_BENCHMARK(home);
FULL_FRAME_BENCHMARK(galleryFront);
FULL_FRAME_BENCHMARK(galleryBack);
FULL_FRAME_BENCHMARK(galleryMidSwipe);
FULL_FRAME_BENCHMARK(indexList);
FULL_FRAME_BENCHMARK(eyeChart);
FULL_FRAME_BENCHMARK(boardMidDrag);
FULL_FRAME_BENCHMARK(result);
FULL_FRAME_BENCHMARK(about);

// One frame of a held block following the finger up and down its row, 4 points a frame.
void BM_PartialFrame_boardDragStep(benchmark::State& state)
{
    ScreenBench app;
    auto& board = pickUpBlock(app);
    CGPoint start = boardSlotInWindow(board, 3);
    int step = 6;
    int direction = 1;
    for (auto _ : state) {
        if (step == 40 || step == -40)
            direction = -direction;
        step += direction;
        app.touch(UITouchPhase::Moved, CGPointMake(start.x, start.y + 4 * static_cast<CGFloat>(step)));
        benchmark::DoNotOptimize(app.frame());
    }
}
BENCHMARK(BM_PartialFrame_boardDragStep)->Unit(benchmark::kMicrosecond);

// One frame of the eye chart's bars fading out or back in; each fade is 24 frames.
void BM_PartialFrame_barFadeStep(benchmark::State& state)
{
    ScreenBench app;
    auto& chart = openEyeChart(app);
    const int framesPerFade = static_cast<int>(EyeChartViewController::barAnimationDuration / ScreenBench::frameInterval) + 1;
    int frame = 0;
    bool shown = true;
    for (auto _ : state) {
        if (frame++ % framesPerFade == 0) {
            shown = !shown;
            chart.showBar(shown, true);
        }
        benchmark::DoNotOptimize(app.frame());
    }
}
BENCHMARK(BM_PartialFrame_barFadeStep)->Unit(benchmark::kMicrosecond);

// One frame of the index list scrolled by 4 points, down to its end and back.
void BM_PartialFrame_scrollStep(benchmark::State& state)
{
    ScreenBench app;
    UITableView& table = *openIndex(app).table();
    const CGFloat end = table.contentSize().height - table.bounds().size.height;
    CGFloat offset = 0;
    CGFloat step = 4;
    for (auto _ : state) {
        if (offset + step > end || offset + step < 0)
            step = -step;
        offset += step;
        table.setContentOffset(CGPointMake(0, offset));
        benchmark::DoNotOptimize(app.frame());
    }
}
BENCHMARK(BM_PartialFrame_scrollStep)->Unit(benchmark::kMicrosecond);

} // namespace

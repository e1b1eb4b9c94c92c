// What the colour ordering board costs: building it (its layout, 40 colours, 40 blocks), and the
// frames of a drag down a row at scale 2, one move event and one drawn frame every 60th of a
// second, the neighbours gliding up as the open slot follows the finger.
#include "bench/Classes/ScreenBench.h"
#include "Classes/ColorIQViewController.h"
#include "Classes/RootViewController.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ColorIQBoardCreation(benchmark::State& state)
{
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    for (auto _ : state)
        benchmark::DoNotOptimize(KWViewUtil::initWithNibNameUsingClassName<ColorIQViewController>());
}
BENCHMARK(BM_ColorIQBoardCreation)->Unit(benchmark::kMicrosecond);

void BM_ColorIQDragFrames(benchmark::State& state)
{
    ScreenBench bench;
    Ref board = KWViewUtil::initWithNibNameUsingClassName<ColorIQViewController>();
    bench.stack().pushViewController(board, false);
    bench.window().displayIfNeeded();

    // Row 1 from slot 1 to below slot 8 and back, in the window: 4 points a frame.
    UIView& root = *board->view();
    auto inWindow = [&](int slot, CGFloat dy) {
        CGRect frame = ColorIQViewController::slotFrame(1, slot);
        return root.convertPointToView(CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame) + dy), nullptr);
    };
    const CGPoint top = inWindow(1, 0);
    const CGPoint bottom = inWindow(8, 30);
    const int framesEachWay = static_cast<int>((bottom.y - top.y) / 4);
    auto frameAt = [&](int frame, CGFloat fromY, CGFloat toY) {
        bench.touch(UITouchPhase::Moved, CGPointMake(top.x, fromY + (toY - fromY) * frame / framesEachWay));
        bench.frame();
    };
    for (auto _ : state) {
        bench.touch(UITouchPhase::Began, top);
        for (int frame = 1; frame <= framesEachWay; ++frame)
            frameAt(frame, top.y, bottom.y);
        for (int frame = 1; frame <= framesEachWay; ++frame)
            frameAt(frame, bottom.y, top.y);
        bench.touch(UITouchPhase::Ended, top);
        bench.play(0.3);
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * framesEachWay,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColorIQDragFrames)->Unit(benchmark::kMillisecond);

}

#include "Platform/Backends/ScriptJSON.h"
#include "Platform/Backends/ScriptViewTree.h"
#include "Platform/UIKit/UIViewFinder.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

// A window as full as a list screen gets: 20 rows, each a view with a label and a button.
Ref<UIWindow> busyWindow()
{
    Ref<UIWindow> window = makeRef<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->setHidden(false);
    Ref<UIView> screen = makeRef<UIView>(CGRectMake(0, 20, 320, 460));
    window->addSubview(screen);
    for (int row = 0; row < 20; ++row) {
        Ref<UIView> cell = makeRef<UIView>(CGRectMake(0, static_cast<CGFloat>(row) * 44, 320, 44));
        Ref<UILabel> label = makeRef<UILabel>(CGRectMake(10, 7, 200, 30));
        label->setText("Row " + std::to_string(row));
        Ref<UIButton> button = UIButton::buttonWithType(UIButtonType::RoundedRect);
        button->setFrame(CGRectMake(230, 7, 80, 30));
        button->setTitle("Open " + std::to_string(row), UIControlStateNormal);
        cell->addSubview(label);
        cell->addSubview(button);
        screen->addSubview(cell);
    }
    return window;
}

// The `tree` line: what an end-to-end test asks for after nearly every step.
void BM_TreeLine(benchmark::State& state)
{
    Ref<UIWindow> window = busyWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptJSON::line(ScriptViewTree::describe(window)));
}
BENCHMARK(BM_TreeLine);

// `tap "TEXT"` for the view drawn first, so that the search passes every other view.
void BM_FindViewShowingText(benchmark::State& state)
{
    Ref<UIWindow> window = busyWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(UIViewFinder::viewShowing(window, "Row 0"));
}
BENCHMARK(BM_FindViewShowingText);

} // namespace

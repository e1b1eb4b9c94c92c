/*
 * Measures redrawing and hit testing on one fixed board of views. The fixture builds the window
 * and draws it once, so each benchmark starts with nothing waiting to be drawn and decides for
 * itself what changes per iteration: the whole window, one moved block or nothing at all. The
 * shared application is reset when the board goes away.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

// A board of 40 coloured blocks under a label and two buttons, as the colour ordering screen has.
struct Board {
    Ref<UIWindow> window = makeRef<UIWindow>();
    Ref<UIView> root = makeRef<UIView>(CGRectMake(0, 20, 320, 460));
    // Holds the blocks row by row, so the block at a given row and slot has the index 10 * row +
    // slot.
    std::vector<Ref<UIView>> blocks;

    Board()
    {
        window->setScale(2);
        root->setBackgroundColor(UIColor::whiteColor().ptr());
        window->addSubview(root);
        Ref label = makeRef<UILabel>(CGRectMake(10, 4, 100, 30));
        label->setText("Your Score: 12");
        root->addSubview(label);
        for (int title = 0; title < 2; ++title) {
            Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
            button->setTitle(title ? "Result" : "Back", UIControlStateNormal);
            button->setFrame(CGRectMake(10, 40 + 50 * title, 90, 37));
            root->addSubview(button);
        }
        for (int row = 0; row < 4; ++row) {
            for (int slot = 0; slot < 10; ++slot) {
                // Rows run from right to left, at x 270, 220, 170 and 120. The first and last
                // slots stand apart from the rest: slot 0 is at y 10, slots 1 to 8 run from 58 to
                // 380 in steps of 46, and slot 9 is at 428.
                Ref block = makeRef<UIView>(CGRectMake(270 - 50 * row, slot == 0 ? 10 : slot == 9 ? 428 : 46 * slot + 12, 43, 43));
                block->setBackgroundColor(UIColor::colorWithRed(0.1f * slot, 0.2f * row, 0.5f, 1).ptr());
                root->addSubview(block);
                blocks.push_back(block);
            }
        }
        window->makeKeyAndVisible();
        window->displayIfNeeded();
    }
    ~Board() { UIApplication::sharedApplication().reset(); }
};

void BM_WholeWindowRedraw(benchmark::State& state)
{
    Board board;
    for (auto _ : state) {
        // Nothing on the board changes between iterations, so without this mark there would be
        // nothing to redraw.
        board.window->layer().setNeedsDisplay();
        benchmark::DoNotOptimize(board.window->displayIfNeeded());
    }
}
BENCHMARK(BM_WholeWindowRedraw)->Unit(benchmark::kMicrosecond);

// One move event of a drag: the lifted block follows the finger, enlarged 1.4 times.
void BM_DraggedBlockRedraw(benchmark::State& state)
{
    Board board;
    // Index 14 is row 1, slot 4, which starts out at x 220, y 196.
    UIView& block = board.blocks[14];
    block.setTransform(CGAffineTransformMakeScale(1.4f, 1.4f));
    board.root->bringSubviewToFront(block);
    CGFloat y = 100;
    for (auto _ : state) {
        // Climbs from 100 in steps of 3 up to 403, then starts again at 100.
        y = y > 400 ? 100 : y + 3;
        block.setCenter(CGPointMake(200, y));
        benchmark::DoNotOptimize(board.window->displayIfNeeded());
    }
}
BENCHMARK(BM_DraggedBlockRedraw)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state)
{
    Board board;
    // The root view starts at y 20, so this is (140, 280) inside it, a point within the block of
    // row 3, slot 5, which covers x 120 to 163 and y 242 to 285.
    CGPoint point = CGPointMake(140, 300);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.window->hitTest(point, nullptr));
}
BENCHMARK(BM_HitTest);

// The cost of asking for a redraw when no view has changed since the last one.
void BM_NothingChanged(benchmark::State& state)
{
    Board board;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.window->displayIfNeeded());
}
BENCHMARK(BM_NothingChanged);

}

/*
 * Measures the drawing cost of transitions between two full screens, with time driven by a manual
 * clock instead of the real one. Two benchmarks hold a very long transition near its middle and
 * time single frames of it, which gives a steady cost per frame. The third plays whole transitions
 * of ordinary length and reports only the slowest frame. All of them share one fixture, which
 * shows the first screen, swaps in the second and resets the application and the main run loop
 * when it goes away.
 */
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

// Two full screens of rows in a container, one frame of a transition between them redrawn per
// iteration: what each of the 60 frames a second of a running transition costs.
struct Screens {
    Ref<NSManualClock> clock = makeRef<NSManualClock>();
    Ref<UIWindow> window = makeRef<UIWindow>();
    Ref<UIView> container = makeRef<UIView>(CGRectMake(0, 20, 320, 460));
    Ref<UIView> first = screen(UIColor::whiteColor());
    Ref<UIView> second = screen(UIColor::colorWithWhite(0.9f, 1));

    static Ref<UIView> screen(Ref<UIColor> ground)
    {
        Ref view = makeRef<UIView>(CGRectMake(0, 0, 320, 460));
        view->setBackgroundColor(ground.ptr());
        for (int row = 0; row < 10; ++row) {
            Ref label = makeRef<UILabel>(CGRectMake(20, 10 + 44 * row, 280, 30));
            label->setText("Color Test Plates");
            view->addSubview(label);
        }
        return view;
    }

    // Draws the first screen once, then puts the second in its place without drawing it. A layer
    // transition added right after this therefore starts from a picture of the first screen that
    // has really been shown.
    explicit Screens(CGFloat scale = 2)
    {
        // From here on the run loop follows this clock, so time passes only through the calls to
        // advance.
        NSRunLoop::mainRunLoop().reset(clock);
        window->setScale(scale);
        window->addSubview(container);
        container->addSubview(first);
        window->makeKeyAndVisible();
        window->displayIfNeeded();
        first->removeFromSuperview();
        container->addSubview(second);
    }
    ~Screens()
    {
        // Goes past the end of a 1000-second transition, so that none is still under way when the
        // application is reset.
        clock->advance(2000);
        UIApplication::sharedApplication().reset();
        NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>());
    }

    void run(benchmark::State& state)
    {
        // Jumps to the middle of a 1000-second transition, where both screens take part in the
        // picture. Sixty iterations then move it on by one second, a thousandth of its length, so
        // the timed frames are nearly alike; the end is 30,000 frames away.
        clock->advance(500);
        for (auto _ : state) {
            clock->advance(1.0 / 60);
            benchmark::DoNotOptimize(window->displayIfNeeded());
        }
    }
};

// The fixture leaves the second screen in the container, so the first is put back before the
// animation block opens. The swap itself has to lie between begin and commit, after the transition
// has been set on the container.
void BM_ViewTransitionFrame(benchmark::State& state)
{
    Screens screens;
    screens.second->removeFromSuperview();
    screens.container->addSubview(screens.first);
    UIView::beginAnimations();
    UIView::setAnimationDuration(1000);
    UIView::setAnimationCurve(UIViewAnimationCurve::Linear);
    UIView::setAnimationTransition(static_cast<UIViewAnimationTransition>(state.range(0)), screens.container.ptr(), true);
    screens.first->removeFromSuperview();
    screens.container->addSubview(screens.second);
    UIView::commitAnimations();
    screens.run(state);
}
// Flip from left, curl up.
BENCHMARK(BM_ViewTransitionFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Needs no swap of its own, because the fixture has already replaced the first screen with the
// second when the transition is added to the container's layer.
void BM_LayerTransitionFrame(benchmark::State& state)
{
    Screens screens;
    // The benchmark's argument indexes this array, so the range registered below, 0 to 2, must
    // match its length.
    const char* types[] = { kCATransitionMoveIn, kCATransitionReveal, kCATransitionFade };
    Ref transition = CATransition::animation();
    transition->setType(types[state.range(0)]);
    transition->setSubtype(kCATransitionFromRight);
    transition->setDuration(1000);
    screens.container->layer().addAnimation(transition, "switch");
    screens.run(state);
}
BENCHMARK(BM_LayerTransitionFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The kinds of transition the screens use, each started as the screen stack starts it.
enum class Kind { CurlUp, CurlDown, FlipFromLeft, FlipFromRight, MoveIn, Reveal, Fade };

// Starts a transition from the screen now in the container to the other one and returns without
// drawing a frame. The caller keeps track of which screen is showing; a wrong flag would remove
// the screen that is not there.
void startTransition(Screens& screens, Kind kind, bool showingFirst)
{
    UIView& leaving = showingFirst ? *screens.first : *screens.second;
    UIView& entering = showingFirst ? *screens.second : *screens.first;
    auto swap = [&] {
        leaving.removeFromSuperview();
        screens.container->addSubview(entering);
    };
    // Relies on the order of the enumerators: the four kinds done as view animations come first,
    // and their values index the array below.
    if (kind <= Kind::FlipFromRight) {
        const UIViewAnimationTransition transitions[] = { UIViewAnimationTransition::CurlUp, UIViewAnimationTransition::CurlDown,
            UIViewAnimationTransition::FlipFromLeft, UIViewAnimationTransition::FlipFromRight };
        UIView::beginAnimations();
        UIView::setAnimationDuration(0.75);
        UIView::setAnimationTransition(transitions[static_cast<int>(kind)], screens.container.ptr(), true);
        swap();
        UIView::commitAnimations();
        return;
    }
    // Here the swap comes before the animation is added, whereas a view transition wraps it in its
    // block.
    swap();
    const char* types[] = { kCATransitionMoveIn, kCATransitionReveal, kCATransitionFade };
    Ref transition = CATransition::animation();
    // Counts from MoveIn, the first of the layer kinds: Reveal is 5 and MoveIn is 4, which gives
    // index 1.
    transition->setType(types[static_cast<int>(kind) - static_cast<int>(Kind::MoveIn)]);
    // A fade has no direction, so only the other two get a subtype.
    if (kind != Kind::Fade)
        transition->setSubtype(kCATransitionFromRight);
    transition->setDuration(0.5);
    transition->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut));
    screens.container->layer().addAnimation(transition, "switch");
}

// The processor time this thread has used: on a shared machine the wall clock also counts the
// time other processes had the core.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The slowest frame of a whole transition, from the frame that starts it (taking the picture of
// what was shown) to the last, at 60 frames a second: the time reported is that frame's.
void BM_TransitionSlowestFrame(benchmark::State& state, Kind kind)
{
    Screens screens(static_cast<CGFloat>(state.range(0)));
    bool showingFirst = false;
    for (auto _ : state) {
        // Taken before the transition starts, so the first frame's time includes the work of
        // starting it.
        double start = threadSeconds();
        startTransition(screens, kind, showingFirst);
        // The next iteration goes back the other way, so the same fixture serves all iterations.
        showingFirst = !showingFirst;
        double slowest = 0;
        // Draws at least one frame, then goes on until the engine has no running animation: about
        // 45 frames for a transition of 0.75 seconds and 30 for one of 0.5.
        do {
            screens.clock->advance(1.0 / 60);
            screens.window->displayIfNeeded();
            double end = threadSeconds();
            slowest = std::max(slowest, end - start);
            // Each frame is measured from the end of the last one, so no work between frames goes
            // uncounted.
            start = end;
        } while (CAAnimationEngine::shared().runningCount() > 0);
        state.SetIterationTime(slowest);
    }
}
// The argument serves both as the name of the benchmark case and as the enumerator. The numbers 2
// and 3 are window scales, and manual time makes the library report the value set in the loop.
#define TRANSITION_BENCHMARK(kind) BENCHMARK_CAPTURE(BM_TransitionSlowestFrame, kind, Kind::kind)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)
TRANSITION_BENCHMARK(CurlUp);
TRANSITION_BENCHMARK(CurlDown);
TRANSITION_BENCHMARK(FlipFromLeft);
TRANSITION_BENCHMARK(FlipFromRight);
TRANSITION_BENCHMARK(MoveIn);
TRANSITION_BENCHMARK(Reveal);
TRANSITION_BENCHMARK(Fade);

}

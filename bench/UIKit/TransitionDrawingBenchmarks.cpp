#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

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

    Screens()
    {
        NSRunLoop::mainRunLoop().reset(clock);
        window->setScale(2);
        window->addSubview(container);
        container->addSubview(first);
        window->makeKeyAndVisible();
        window->displayIfNeeded();
        first->removeFromSuperview();
        container->addSubview(second);
    }
    ~Screens()
    {
        clock->advance(2000);
        UIApplication::sharedApplication().reset();
        NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>());
    }

    void run(benchmark::State& state)
    {
        clock->advance(500);
        for (auto _ : state) {
            clock->advance(1.0 / 60);
            benchmark::DoNotOptimize(window->displayIfNeeded());
        }
    }
};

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

void BM_LayerTransitionFrame(benchmark::State& state)
{
    Screens screens;
    const char* types[] = { kCATransitionMoveIn, kCATransitionReveal, kCATransitionFade };
    Ref transition = CATransition::animation();
    transition->setType(types[state.range(0)]);
    transition->setSubtype(kCATransitionFromRight);
    transition->setDuration(1000);
    screens.container->layer().addAnimation(transition, "switch");
    screens.run(state);
}
BENCHMARK(BM_LayerTransitionFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}

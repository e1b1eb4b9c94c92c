#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSString.h"

#include <benchmark/benchmark.h>

namespace {

// Schedules n calls spread over one second, then advances through all of them.
void scheduleAndRunCalls(benchmark::State& state)
{
    auto count = static_cast<int>(state.range(0));
    Ref<NSManualClock> clock = makeRef<NSManualClock>();
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    loop.reset(clock);
    int ran = 0;
    for (auto _ : state) {
        for (int index = 0; index < count; ++index)
            loop.scheduleAfter((index % 997) / 997.0, [&ran] { ++ran; });
        clock->advance(1.0);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
    loop.reset(makeRef<NSManualClock>());
}
BENCHMARK(scheduleAndRunCalls)->Arg(10)->Arg(1000)->Arg(100000);

// One second of animation frames with a cancellable call rescheduled on every frame, as a tap
// delay or a bar timer would be while something animates.
void framesWithReschedules(benchmark::State& state)
{
    Ref<NSManualClock> clock = makeRef<NSManualClock>();
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    loop.reset(clock);
    NSRunLoop::Identifier pending = 0;
    loop.addFrameObserver([&](double) {
        loop.cancel(pending);
        pending = loop.scheduleAfter(0.25, [] {});
    });
    for (auto _ : state)
        clock->advance(1.0);
    state.SetItemsProcessed(state.iterations() * 60);
    loop.reset(makeRef<NSManualClock>());
}
BENCHMARK(framesWithReschedules);

void formatTitle(benchmark::State& state)
{
    std::string name = "Vision Illusion";
    for (auto _ : state)
        benchmark::DoNotOptimize(NSString::stringWithFormat("%@: %i/%i", name, 12, 48));
}
BENCHMARK(formatTitle);

}

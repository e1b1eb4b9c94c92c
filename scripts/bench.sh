#!/usr/bin/env bash
# Builds a Release tree (build-release) and runs every benchmark: frames, page and list building,
# start-up, memory (each gallery size in a process of its own, since the peak is the process's)
# and ten idle seconds of the window under a virtual X display.
# Extra arguments go to every Google Benchmark program, e.g. --benchmark_filter=FullFrame.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKESTROVA_BUILD_TESTS=OFF >/dev/null
cmake --build build-release --parallel "$(nproc)" >/dev/null
cd build-release
# One core, as the figures are stated for.
run() { taskset -c "${KESTROVA_BENCH_CORE:-0}" "$@"; }

for program in bench/*/*Benchmarks; do
    echo "== ${program}"
    run "$program" --benchmark_filter=-Memory "$@"
done

echo "== peak resident memory"
for case in GallerySwipeMemory/0 GallerySwipeMemory/10 GallerySwipeMemory/100 GallerySwipeMemory/1000 IndexListMemory/0 IndexListMemory/1000; do
    run bench/Classes/ClassesBenchmarks --benchmark_filter="BM_${case}/" | grep BM_
done

echo "== ten idle seconds of the window on the home menu"
if command -v Xvfb >/dev/null; then
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xserver=$!
    sleep 1
    DISPLAY="$display" SDL_AUDIODRIVER=dummy ./kestrova --scale 2 --documents "$(mktemp -d)" >/dev/null 2>&1 &
    app=$!
    sleep 5
    ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
    wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$app/status"; }
    writes() { awk '/^syscw/ { print $2 }' "/proc/$app/io"; }
    t0=$(ticks); w0=$(wakeups); s0=$(writes)
    sleep 10
    t1=$(ticks); w1=$(wakeups); s1=$(writes)
    echo "processor: $((t1 - t0)) ticks of $(getconf CLK_TCK) a second; wakeups: $((w1 - w0)); writes to the display (frames): $((s1 - s0))"
    kill "$app" "$xserver"
    wait 2>/dev/null || true
else
    echo "Xvfb is not installed; skipped"
fi

#!/usr/bin/env bash
# Builds the fuzz targets with clang as libFuzzer programs (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given time, starting from its seed corpus.
#
#   fuzz/run.sh [SECONDS] [TARGET...]      e.g. fuzz/run.sh 600, fuzz/run.sh 60 Layout Picture
#
# Targets: PropertyList Layout Picture PercentDecoding FormBody (all by default). New inputs go to
# build-fuzz/corpus/TARGET; crashes to build-fuzz/crashes/TARGET/. Each run's last status line
# (executions, coverage) is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(PropertyList Layout Picture PercentDecoding FormBody)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_SANITIZE=ON \
    -DKESTROVA_FUZZ=ON -DKESTROVA_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz-}"

status=0
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    log=build-fuzz/fuzz-$target.log
    echo "fuzz-$target: $seconds s"
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build-fuzz/fuzz/fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=1
    grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "$log" | tail -1 || true
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" || true
    grep -E "ERROR|SUMMARY|Test unit written" "$log" || true
done
exit $status

#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite; then builds and runs it again
# without the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --tests
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTROVA_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)"
(cd build-asan && ctest --output-on-failure --parallel "$(nproc)" "$@")
# The same suite without the sanitizers, so that a test that passes only under their allocator
# (which never hands a freed address out again soon) is caught.
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-rel --parallel "$(nproc)"
(cd build-rel && ctest --output-on-failure --parallel "$(nproc)" "$@")
# The same application in a browser page, step by step against the native headless build.
web/test.sh build-asan

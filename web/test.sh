#!/usr/bin/env bash
# Builds the page with emscripten from a native build's bundle and runs its end-to-end test in
# headless Chromium against that native build:  web/test.sh [NATIVE_BUILD_DIR] (default build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
native="$(realpath "${1:-build-asan}")"
NODE_PATH="$(dpkg -L node-acorn | awk '/\/nodejs$/ && !found { print; found = 1 }')"
export NODE_PATH
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DKESTROVA_NATIVE_BUNDLE="$native/kestrova.bundle" >/dev/null
cmake --build build-web --parallel "$(nproc)"
(cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
node web/e2e.mjs build-web "$native/kestrova"

#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kestrova and starts it. Extra arguments go to kestrova.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
exec ./build/kestrova "$@"

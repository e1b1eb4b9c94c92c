#!/usr/bin/env bash
# Installs the Debian packages Kestrova needs, only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libsdl2-dev libxcb1-dev libwayland-dev libcairo2-dev libpango1.0-dev libsqlite3-dev libplist-dev libpugixml-dev libpng-dev libdeflate-dev libfontconfig-dev nlohmann-json3-dev
    fonts-dejavu-core fonts-liberation2
    libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--tests" ]; then
    packages+=(clang libclang-rt-14-dev lintian)
    # The browser build and its end-to-end test.
    packages+=(emscripten libstb-dev node-acorn chromium openssl)
    # Node.js may come from another packaging that already carries npm, and Debian's npm
    # package would conflict with it: ask for Debian's only when the commands are missing.
    command -v node >/dev/null 2>&1 || packages+=(nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

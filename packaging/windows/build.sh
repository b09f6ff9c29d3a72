#!/usr/bin/env bash
# Cross-builds MES for 64-bit Windows on Debian 12 into build-windows/ (programs, test binaries
# and the DLLs they need in build-windows/bin/). Arguments are build targets (default: all).
# The libraries come from packaging/windows/deps.sh, built once into a cache outside the clone.
set -euo pipefail
cd "$(dirname "$0")/../.."
packaging/windows/deps.sh
cache=${MES_WIN_CACHE:-$HOME/.cache/mes-windows}
jobs=${MES_WIN_JOBS:-2}
# The end-to-end scripts drive a Linux editor: none in this build.
nice -n 19 cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DMES_WIN_PREFIX="$cache/prefix" \
    -DCMAKE_BUILD_TYPE=Release -DMES_WERROR=ON -DMES_BUILD_BENCH=OFF \
    -DMES_XVFB=MES_XVFB-NOTFOUND >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
nice -n 19 cmake --build build-windows -j "$jobs" "${targets[@]}"

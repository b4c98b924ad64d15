#!/bin/bash
# Configures and builds: tools/build.sh [build folder] (default: build). BUILD_DIR works too.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$src/build}}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
# A configure that failed (no build files yet) runs again.
if [ ! -f "$build/CMakeCache.txt" ] || { [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; }; then
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake "${generator[@]}" -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
"$src/tools/wineprefix.sh" "$build"

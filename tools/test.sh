#!/bin/bash
# Sets up, builds and runs all tests under Wine: tools/test.sh [ctest arguments...]
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
"$src/tools/setup.sh"
"$src/tools/build.sh" "$build"
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -p
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

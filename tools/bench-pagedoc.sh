#!/bin/bash
# Builds and runs the page open-and-save benchmark under Wine: tools/bench-pagedoc.sh [rounds]
# (default 21 rounds; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j4 --target ovkpagedoc_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkpagedoc_bench.exe" "${1:-21}" </dev/null

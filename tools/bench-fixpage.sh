#!/bin/bash
# Builds and runs the fixed-page view's row-change benchmark under Wine:
# tools/bench-fixpage.sh [runs] (default 15 runs of 100 changes; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkfixpage_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkfixpage_bench.exe" "${1:-15}" </dev/null

#!/bin/bash
# Builds and runs the chart scaling and axis-label benchmark under Wine: tools/bench-scale.sh [quotes]
# (default 500 quotes; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkscale_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkscale_bench.exe" "${1:-500}" </dev/null

#!/bin/bash
# Builds and runs the real-time indicator build benchmark under Wine: tools/bench-rtindicator.sh [runs]
# (default 25 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkrtindicator_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkrtindicator_bench.exe" "${1:-25}" </dev/null

#!/bin/bash
# Builds and runs the indicator calculations benchmark under Wine: tools/bench-tacalc.sh [runs]
# (default 15 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovktacalc_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovktacalc_bench.exe" "${1:-15}" </dev/null

#!/bin/bash
# Builds and runs the strategy comparison's quote benchmark under Wine: tools/bench-strategycompare.sh [runs]
# (default 9 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkstrategycompare_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkstrategycompare_bench.exe" "${1:-9}" </dev/null

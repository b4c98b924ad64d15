#!/bin/bash
# Builds and runs the multi-leg order view's quote benchmark under Wine: tools/bench-strategyquote.sh [runs]
# (default 9 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkstrategyquote_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkstrategyquote_bench.exe" "${1:-9}" </dev/null

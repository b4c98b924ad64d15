#!/bin/bash
# Builds and runs the news headline grid's repaint benchmark under Wine: tools/bench-newstitle.sh
# [runs] (default 5 runs of 1,000 full-page repaints; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
nice cmake --build "$build" -j2 --target ovknewstitle_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovknewstitle_bench.exe" "${1:-5}" </dev/null

#!/bin/bash
# Builds and runs the two-axis chart trade-to-repaint benchmark under Wine: tools/bench-duelchart.sh [trades]
# (default 300 trades; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
nice cmake --build "$build" -j2 --target ovkduelchart_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkduelchart_bench.exe" "${1:-300}" </dev/null

#!/bin/bash
# Builds and runs the K-line chart trade-to-repaint benchmark under Wine: tools/bench-tachart.sh [trades]
# (default 300 trades; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
nice cmake --build "$build" -j2 --target ovktachart_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovktachart_bench.exe" "${1:-300}" </dev/null

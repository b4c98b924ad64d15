#!/bin/bash
# Builds and runs the chart engine's main-panel drawing benchmark under Wine:
# tools/bench-chartpanel.sh [runs] (default 200 repaints; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkchartpanel_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkchartpanel_bench.exe" "${1:-200}" </dev/null

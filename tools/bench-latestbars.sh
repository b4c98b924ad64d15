#!/bin/bash
# Builds and runs the K-line pane latest-bars benchmark under Wine: tools/bench-latestbars.sh [trades]
# (default 1000 trades; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovklatestbars_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovklatestbars_bench.exe" "${1:-1000}" </dev/null

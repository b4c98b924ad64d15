#!/bin/bash
# Builds and runs the point-and-figure live-merge benchmark under Wine: tools/bench-oxchart.sh
# [updates] (default 1000 updates; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkoxchart_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkoxchart_bench.exe" "${1:-1000}" </dev/null

#!/bin/bash
# Builds and runs the indicator update and drawing benchmark under Wine: tools/bench-indicators.sh [ticks]
# (default 200 ticks; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkindicator_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkindicator_bench.exe" "${1:-200}" </dev/null

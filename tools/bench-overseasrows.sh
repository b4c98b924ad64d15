#!/bin/bash
# Builds and runs the overseas rows benchmark under Wine: tools/bench-overseasrows.sh [runs]
# (default 9 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkoverseasrows_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkoverseasrows_bench.exe" "${1:-9}" </dev/null

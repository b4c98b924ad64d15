#!/bin/bash
# Builds and runs the overseas real-time holdings quote benchmark under Wine: tools/bench-holdingrtquote.sh [runs]
# (default 9 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkholdingrtquote_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkholdingrtquote_bench.exe" "${1:-9}" </dev/null

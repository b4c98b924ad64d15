#!/bin/bash
# Builds and runs the web view's market-data notice benchmark under Wine:
# tools/bench-htmldata.sh [runs] (default 15 runs of 1,000 notices; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkhtmldata_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkhtmldata_bench.exe" "${1:-15}" </dev/null

#!/bin/bash
# Builds and runs the mode-settings benchmark under Wine: tools/bench-modedata.sh [runs] [rounds]
# (defaults 15 runs of 200 cells; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j4 --target ovkmodedata_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkmodedata_bench.exe" "${1:-15}" "${2:-200}" </dev/null

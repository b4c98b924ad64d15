#!/bin/bash
# Builds and runs the tele page and exchange-rate table benchmark under Wine:
# tools/bench-moduleviews.sh [runs] (default 15 runs of 100 changes; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkmoduleviews_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkmoduleviews_bench.exe" "${1:-15}" </dev/null

#!/bin/bash
# Builds and runs the cross-rate table's update benchmark under Wine: tools/bench-crossrate.sh
# [runs] [updates] (defaults 9 runs of 2000 updates; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkcrossrate_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkcrossrate_bench.exe" "${1:-9}" "${2:-2000}" </dev/null

#!/bin/bash
# Builds and runs the overseas order query's fill benchmark under Wine: tools/bench-tlrqueryfill.sh
# [runs] (default 9 runs; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovktlrqueryfill_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovktlrqueryfill_bench.exe" "${1:-9}" </dev/null

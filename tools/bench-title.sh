#!/bin/bash
# Builds and runs the title line and legend rows benchmark under Wine: tools/bench-title.sh [ticks]
# (default 200 ticks; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovktitle_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovktitle_bench.exe" "${1:-200}" </dev/null

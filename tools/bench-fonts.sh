#!/bin/bash
# Builds and runs the font look-up benchmark under Wine: tools/bench-fonts.sh [runs] [calls]
# (defaults 9 runs of 200000 calls; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j4 --target ovkfont_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovkfont_bench.exe" "${1:-9}" "${2:-200000}" </dev/null

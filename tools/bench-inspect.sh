#!/bin/bash
# Builds and runs the price inspector's benchmark under Wine: tools/bench-inspect.sh [runs]
# (default 15 runs; BUILD_DIR picks the build tree): the inspector dragged across 500 bars, one
# mouse move each (crosshair, value label and the inspect bar's rows), in µs per move.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovkinspect_showcase
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
out="$(mktemp)"
"$WINE" "$build/bin/ovkinspect_showcase.exe" bench "$(winepath -w "$out" 2>/dev/null || echo "$out")" "${1:-15}" </dev/null
cat "$out"
rm -f "$out"

#!/bin/bash
# Builds and runs the drawing tools' benchmark under Wine: tools/bench-tools.sh [runs]
# (default 15 runs; BUILD_DIR picks the build tree): painting the stored lines and dragging a
# trend line's end, each per 1,000 in ms.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovktools_showcase
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
out="$(mktemp)"
"$WINE" "$build/bin/ovktools_showcase.exe" bench "$(winepath -w "$out" 2>/dev/null || echo "$out")" "${1:-15}" </dev/null
cat "$out"
rm -f "$out"

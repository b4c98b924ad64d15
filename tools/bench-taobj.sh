#!/bin/bash
# Builds and runs the chart engine live-update benchmark under Wine: tools/bench-taobj.sh [updates]
# (default 1000 updates; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" -j2 --target ovktaobj_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
"$WINE" "$build/bin/ovktaobj_bench.exe" "${1:-1000}" </dev/null

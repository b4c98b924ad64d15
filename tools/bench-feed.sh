#!/bin/bash
# Builds and runs the feed benchmark under Wine: tools/bench-feed.sh [runs] [frames] [symbols]
# (defaults 3 runs of 200000 frames over 1000 symbols; BUILD_DIR picks the build tree).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
runs="${1:-3}"
frames="${2:-200000}"
symbols="${3:-1000}"
cmake --build "$build" -j4 --target knrtsp_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
for i in $(seq 1 "$runs"); do
    echo "== run $i"
    "$WINE" "$build/bin/knrtsp_bench.exe" "$frames" "$symbols" </dev/null
done

#!/bin/bash
# Builds and runs the feed benchmarks under Wine: tools/bench-feed.sh [runs] [frames] [symbols]
# (defaults 3 runs of 200000 frames over 1000 symbols; BUILD_DIR picks the build tree). Each run:
# the burst from a server in the benchmark's process (with the latency to the provider's
# callback), the same burst from the feed test peer, and the latency to a client window's 1124
# record through the market-data object.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
runs="${1:-3}"
frames="${2:-200000}"
symbols="${3:-1000}"
cmake --build "$build" -j4 --target knrtsp_bench knproxy_bench
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -p || true
for i in $(seq 1 "$runs"); do
    echo "== run $i"
    "$WINE" "$build/bin/knrtsp_bench.exe" "$frames" "$symbols" </dev/null
    echo "-- from the feed test peer"
    "$WINE" "$build/bin/knrtsp_bench.exe" "$frames" "$symbols" 0 peer </dev/null
    echo "-- to a client window"
    "$WINE" "$build/bin/knproxy_bench.exe" 200 </dev/null
done

#!/bin/bash
# Builds and runs the feed benchmarks under Wine: tools/bench-feed.sh [runs] [frames] [symbols]
# (defaults 3 runs of 200000 frames over 1000 symbols; BUILD_DIR picks the build tree). Each run:
# the burst from a server in the benchmark's process (with the latency to the provider's
# callback), the same burst from the feed test peer, and the latency to a client window's 1124
# record through the market-data object. At the end: the medians of the runs from the peer.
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
peerout="$(mktemp)"
trap 'rm -f "$peerout"' EXIT
for i in $(seq 1 "$runs"); do
    echo "== run $i"
    "$WINE" "$build/bin/knrtsp_bench.exe" "$frames" "$symbols" </dev/null
    echo "-- from the feed test peer"
    "$WINE" "$build/bin/knrtsp_bench.exe" "$frames" "$symbols" 0 peer </dev/null | tee -a "$peerout"
    echo "-- to a client window"
    "$WINE" "$build/bin/knproxy_bench.exe" 200 </dev/null
done
python3 - "$peerout" "$runs" <<'PY'
import re, statistics, sys
lines = open(sys.argv[1]).read().splitlines()
keys = [("ratio", r"^ratio ([\d.]+)"), ("provider frames/s", r"^provider frames/s (\d+)"),
        ("baseline frames/s", r"^baseline frames/s (\d+)"),
        ("socket thread CPU us/frame", r"^socket thread CPU .*, ([\d.]+) us per frame"),
        ("decoder thread CPU us/frame", r"^decoder thread CPU .*, ([\d.]+) us per frame"),
        ("plain loop CPU us/frame", r"^plain loop CPU .*, ([\d.]+) us per frame")]
print("== medians of %s runs from the feed test peer" % sys.argv[2])
for name, pattern in keys:
    values = [float(m.group(1)) for m in (re.match(pattern, l) for l in lines) if m]
    show = lambda v: "%.0f" % v if v >= 1000 else "%g" % v
    if values:
        print("%-28s %s  (runs: %s)" % (name, show(statistics.median(values)),
                                        " ".join(show(v) for v in values)))
PY

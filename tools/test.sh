#!/bin/bash
# Sets up, builds and runs all tests under Wine: tools/test.sh [ctest arguments...]
# Ends with the time each phase took (set-up, build, tests).
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
phases=""
phase=set-up
phase_start=$SECONDS
next_phase() {
    phases="$phases $phase $((SECONDS - phase_start)) s;"
    phase="$1"
    phase_start=$SECONDS
}
finish() {
    local rc=$?
    [ -n "$phase" ] && next_phase ""
    echo "test.sh phases:$phases"
    exit $rc
}
trap finish EXIT
"$src/tools/setup.sh"
next_phase build
"$src/tools/build.sh" "$build"
next_phase tests
build="$(cd "$build" && pwd)"
. "$src/tools/wineenv.sh" "$build"
"$WINESERVER" -k 2>/dev/null || true
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

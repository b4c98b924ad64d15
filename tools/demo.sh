#!/bin/bash
# Sets up, builds and runs the terminal's demo. On a display ($DISPLAY) it opens there; without one it
# runs under Xvfb and writes a screenshot to build/demo.png.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$src/build}"
"$src/tools/setup.sh"
"$src/tools/build.sh" "$BUILD_DIR"
build="$(cd "$BUILD_DIR" && pwd)"
program="AfxSample.exe"
if [ -n "$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then
    "$src/tools/wineprefix.sh" "$build" x11
    . "$src/tools/wineenv.sh" "$build" x11
    exec "$WINE" "$build/bin/$program"
fi
"$src/tools/screenshot.sh" "$build/demo.png" "$program"

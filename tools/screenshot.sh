#!/bin/bash
# Shows a program of the build tree under Xvfb with Wine's x11 driver and writes a PNG of the screen.
#   tools/screenshot.sh <out.png> <program.exe> [arguments...]
# SHOT_DELAY (seconds to wait before the capture, default 5), SHOT_SIZE (default 1280x800),
# BUILD_DIR (default build). With SHOT_WAIT, a program of the build with its arguments (for example
# "ovkdemo_ready.exe quote 120"), the capture waits for that program instead: it runs under the
# same Wine and display, and ends when the shown program is ready (exit code 0); any other end
# fails the screenshot, with the screen as it was written to <out>-notready.png. With SHOT_AGAIN
# (seconds) a second capture follows that much later, written beside the first as <out>-2.png.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${BUILD_DIR:-$src/build}" && pwd)"
out="$1"; shift
prog="$1"; shift
[ -n "$out" ] && [ -n "$prog" ] || { echo "usage: $0 <out.png> <program.exe> [args]" >&2; exit 2; }
# A program of the build (showcases are linked only when asked for) is brought up to date.
case "$prog" in
    */*) ;;
    *) name="${prog%.exe}"
       if [ -f "$build/build.ninja" ]; then
           listed=$(ninja -C "$build" -t targets all | grep -c "^$name: " || true)
       else
           listed=$(cmake --build "$build" --target help | grep -cx "\.\.\. $name" || true)
       fi
       if [ "$listed" != 0 ]; then
           cmake --build "$build" --target "$name" >/dev/null
       fi ;;
esac
"$src/tools/wineprefix.sh" "$build" x11
. "$src/tools/wineenv.sh" "$build" x11
# A free display number.
disp=90
while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
Xvfb ":$disp" -screen 0 "${SHOT_SIZE:-1280x800}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
log=""
cleanup() {
    [ -n "$log" ] && rm -f "$log" "$log.wait"
    "$WINESERVER" -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$disp"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
case "$prog" in
    */*) ;;
    *) prog="$build/bin/$prog" ;;
esac
log="$(mktemp)"
rm -f "${out%.png}-notready.png"
"$WINE" "$prog" "$@" >"$log" 2>&1 </dev/null &
if [ -n "$SHOT_WAIT" ]; then
    read -ra wait_cmd <<<"$SHOT_WAIT"
    # Its output goes to a file: a Wine server it may start keeps a pipe open. Its texts are Big5
    # (the program's locale).
    waitlog="$log.wait"
    set +e
    "$WINE" "$build/bin/${wait_cmd[0]}" "${wait_cmd[@]:1}" </dev/null >"$waitlog" 2>&1
    ready=$?
    set -e
    iconv -f BIG5 -t UTF-8 -c <"$waitlog" || true
    if [ "$ready" != 0 ]; then
        import -display ":$disp" -window root "${out%.png}-notready.png" || true
        echo "screenshot: $out not taken: the program was not ready (the screen: ${out%.png}-notready.png)" >&2
        exit 1
    fi
else
    sleep "${SHOT_DELAY:-5}"
fi
import -display ":$disp" -window root "$out"
echo "screenshot: $out"
if [ -n "$SHOT_AGAIN" ]; then
    sleep "$SHOT_AGAIN"
    import -display ":$disp" -window root "${out%.png}-2.png"
    echo "screenshot: ${out%.png}-2.png"
fi

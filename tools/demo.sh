#!/bin/bash
# Sets up, builds and runs the terminal against the local demo peers: the login web-service peer,
# the feed peer playing its demo market, and the history stand-in's demo data (Config/KNDB of the
# build). On a display ($DISPLAY) the program opens there; without one it runs under Xvfb and a
# screenshot is written to build/demo.png. Everything started here is stopped when the program ends.
set -e
src="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$src/build}"
"$src/tools/setup.sh"
"$src/tools/build.sh" "$BUILD_DIR"
build="$(cd "$BUILD_DIR" && pwd)"
program="ovkTALOR.exe"

on_display=0
if [ -n "$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then on_display=1; fi
"$src/tools/wineprefix.sh" "$build" x11
. "$src/tools/wineenv.sh" "$build" x11

ctl="$(mktemp -d /tmp/ovk-demo.XXXXXX)"
pids=()
cleanup() {
    touch "$ctl/login/stop" "$ctl/feed/stop" 2>/dev/null || true
    "$WINESERVER" -k 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    rm -rf "$ctl"
}
trap cleanup EXIT

mkdir -p "$ctl/login" "$ctl/feed"
python3 "$src/peers/login/login_peer.py" --control-dir "$ctl/login" --idle-timeout 7200 >"$ctl/login.log" 2>&1 &
pids+=($!)
python3 "$src/peers/feed/feed_peer.py" --control-dir "$ctl/feed" --play >"$ctl/feed.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$ctl/login/port" ] && [ -s "$ctl/feed/port" ] && [ -s "$ctl/feed/push_port" ] && break
    sleep 0.1
done
login_port="$(cat "$ctl/login/port")"
echo "login peer on 127.0.0.1:$login_port, feed peer on 127.0.0.1:$(cat "$ctl/feed/push_port") (push)"

# The login server the program uses. The .reg file is UTF-16, so the Chinese key name survives
# whatever the locale is.
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Ovs]\r\n'
    printf '"Primary"="127.0.0.1:%s/OVSSvr"\r\n"Backup"=""\r\n' "$login_port"
} | iconv -f UTF-8 -t UTF-16 > "$ctl/ovs.reg"
"$WINE" regedit /S "$ctl/ovs.reg" >/dev/null 2>&1

# Registers the login and market-data objects the program serves, then starts it.
( cd "$build/bin" && "$WINE" "./$program" -RegServer >/dev/null 2>&1 ) || true
# The program then starts with a fresh Wine server on the display it is shown on.
"$WINESERVER" -k 2>/dev/null || true

if [ "$on_display" = 1 ]; then
    ( cd "$build/bin" && "$WINE" "./$program" )
    "$WINESERVER" -w 2>/dev/null || true
else
    SHOT_DELAY="${SHOT_DELAY:-10}" "$src/tools/screenshot.sh" "$build/demo.png" "$program"
fi

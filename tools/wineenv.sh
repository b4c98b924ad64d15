# Source with the build folder as $1 and optionally "x11" as $2:
# sets the Wine environment of that build tree (its own prefix, Big5, UTC+8).
_build="$(cd "${1:?build folder}" && pwd)"
_mode="${2:-null}"
if [ "$_mode" = x11 ]; then
    export WINEPREFIX="$_build/wine-x11"
else
    export WINEPREFIX="$_build/wine"
fi
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=zh_TW.BIG5
export TZ=CST-8
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE="$(command -v wine64 || command -v wine)"
WINESERVER=/usr/lib/wine/wineserver
[ -x "$WINESERVER" ] || WINESERVER="$(command -v wineserver)"
export WINE WINESERVER
unset _build _mode

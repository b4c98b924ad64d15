#!/bin/bash
# Creates the Wine prefix of a build tree once: tools/wineprefix.sh <build> [null|x11]
set -e
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/wineenv.sh" "$1" "${2:-null}"
stamp="$WINEPREFIX/.ovk-ready-6"
[ -f "$stamp" ] && exit 0
mkdir -p "$WINEPREFIX"
"$WINE" wineboot -i >/dev/null 2>&1 || true
"$WINESERVER" -w
if [ "${2:-null}" = x11 ]; then drv=x11; else drv=null; fi
# Traditional Chinese faces the terminal asks for are served by the CJK font installed here.
# The .reg file is UTF-16 so the Chinese face names survive whatever the locale is.
regfile="$WINEPREFIX/ovk-setup.reg"
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="%s"\r\n\r\n' "$drv"
    # Under Xvfb there is no window manager: Wine draws the captions itself, so titles show.
    if [ "$drv" = x11 ]; then
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Decorated"="N"\r\n\r\n'
    fi
    # A crashing program gets the debugger without asking (with "Auto" 0 Wine asks in a message
    # box, which nobody answers here), and the debugger only prints the stack and ends it.
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug]\r\n"Debugger"="winedbg --auto %%ld %%ld"\r\n"Auto"="1"\r\n\r\n'
    # A crashing window program shows no crash dialog either.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    for face in MingLiU PMingLiU "細明體" "新細明體" "Microsoft JhengHei" "微軟正黑體" SimSun "MS Shell Dlg" "MS Shell Dlg 2"; do
        printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
    done
} | iconv -f UTF-8 -t UTF-16 > "$regfile"
"$WINE" regedit /S "$regfile" >/dev/null 2>&1
"$WINESERVER" -w
# Wine's own symbol font draws the window buttons' glyphs (caption buttons, the full-screen
# bar's buttons); this Wine does not find its data folder's fonts, so the prefix gets it.
for dir in /usr/share/wine/fonts /usr/lib/wine/fonts /opt/wine/share/wine/fonts; do
    if [ -f "$dir/marlett.ttf" ]; then
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp "$dir/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
        break
    fi
done
touch "$stamp"

#!/bin/bash
# Installs what building and testing need (Debian); "tools/setup.sh screens" also what showing the
# program under Xvfb and taking screenshots need. Safe to run again: installs only what is missing.
set -e
pkgs="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 libwine-dev wine64-tools
      googletest cmake ninja-build ccache fontconfig fonts-liberation fonts-wqy-microhei fonts-wine locales openssl python3"
[ "$1" = screens ] && pkgs="$pkgs xvfb x11-utils imagemagick"
missing=""
for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi
# Wine runs with the Big5 locale so that the ANSI code page is 950.
if ! locale -a 2>/dev/null | grep -qi '^zh_TW\.big5$'; then
    echo "setup: generating the zh_TW.BIG5 locale"
    if [ -f /etc/locale.gen ] && grep -q '^# *zh_TW BIG5' /etc/locale.gen; then
        $SUDO sed -i 's/^# *zh_TW BIG5$/zh_TW BIG5/' /etc/locale.gen
        $SUDO locale-gen >/dev/null
    else
        $SUDO localedef -i zh_TW -f BIG5 zh_TW.BIG5
    fi
fi

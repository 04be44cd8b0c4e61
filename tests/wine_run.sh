#!/usr/bin/env bash
# wine_run.sh [--qtest] WINE DLL_FOLDERS -- PROGRAM [ARGUMENTS...]: runs a Windows PROGRAM
# under WINE, the way CTest runs a cross-built test (it is the tests' emulator).
#
# DLL_FOLDERS (Unix folders joined by ':') are where the program's DLLs are: the toolchain's
# runtime and Qt's. Wine hands no QT_* variable to a Windows program but passes WINEQT_* on as
# QT_*, so every QT_* variable here is handed on that way. --qtest: a Qt Test program, whose
# redirected output can come out empty under wine: its log goes to a file, printed after it ends.
# With QUORELLE_WINE_XVFB=1, on Qt's windows platform, through wine's windows on a private Xvfb
# server (tests/with_xvfb.sh); WINEPREFIX must then be a prefix of its own, as wine binds a prefix's
# windows to the display of its first program.
#
# QUORELLE_WINE_PREFIX_COPY: a prefix made before, copied to WINEPREFIX where that is not there yet,
# so a suite with a prefix of its own does not wait for wine to make one. QUORELLE_WINE_KEEP_PREFIX:
# where to keep a copy of WINEPREFIX once the program has ended and wine has written it out.
set -u

qtest=no
if [ "${1:-}" = --qtest ]; then
    qtest=yes
    shift
fi
wine=$1
dll_folders=$2
[ "${3:-}" = -- ] || { echo "usage: wine_run.sh [--qtest] WINE DLL_FOLDERS -- PROGRAM..." >&2; exit 2; }
shift 3

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
if [ -n "${QUORELLE_WINE_PREFIX_COPY:-}" ] && [ -n "${WINEPREFIX:-}" ] && [ ! -e "$WINEPREFIX/system.reg" ] &&
    [ -f "$QUORELLE_WINE_PREFIX_COPY/system.reg" ]; then
    # A prefix is about 700 MB, nearly all of it files wine only reads: they are linked, not
    # copied, and the registry and settings files, which wine writes, are copied. The copy goes again once the program
    # has ended, so side by side runs hold no more than they use.
    rm -rf "$WINEPREFIX"
    cp -al "$QUORELLE_WINE_PREFIX_COPY" "$WINEPREFIX"
    for written in "$WINEPREFIX"/*.reg "$WINEPREFIX"/drive_c/windows/*.ini; do
        [ -f "$written" ] && cp --remove-destination "$QUORELLE_WINE_PREFIX_COPY/${written#"$WINEPREFIX"/}" "$written"
    done
    export QUORELLE_WINE_PREFIX_MADE=$WINEPREFIX
fi
if [ "${QUORELLE_WINE_XVFB:-}" = 1 ]; then
    arguments=()
    [ $qtest = yes ] && arguments+=(--qtest)
    QUORELLE_WINE_XVFB=running exec bash "$here/with_xvfb.sh" --platform windows \
        bash "$here/wine_run.sh" "${arguments[@]}" "$wine" "$dll_folders" -- "$@"
fi

# Elsewhere no display: the shared prefix stays bound to none, and no wine window shows on the
# desktop the tests were started from.
if [ "${QUORELLE_WINE_XVFB:-}" != running ]; then
    unset DISPLAY WAYLAND_DISPLAY
fi

# A Unix path as the same file seen from Windows, through wine's Z: drive.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

winepath=
IFS=: read -r -a folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
    winepath+="${winepath:+;}$(windows_path "$folder")"
done
export WINEPATH=$winepath

for name in $(compgen -e); do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done
# Qt finds fonts on Windows through the system; offscreen it reads a folder instead.
if [ -n "${QT_QPA_FONTDIR:-}" ]; then
    WINEQT_QPA_FONTDIR=$(windows_path "$QT_QPA_FONTDIR")
    export WINEQT_QPA_FONTDIR
fi

# The output goes to a file, printed at the end: the wine server that the program may start (and
# which outlives it) would otherwise hold CTest's pipe open, and CTest would wait for it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
if [ $qtest = yes ]; then
    "$wine" "$1" -o "$(windows_path "$work/log.txt"),txt" "${@:2}" </dev/null >"$work/output" 2>&1 || status=$?
    cat "$work/log.txt" 2>/dev/null
else
    "$wine" "$@" </dev/null >"$work/output" 2>&1 || status=$?
fi
cat "$work/output"
# A prefix of its own, which is bound to this display: its server ends with the display.
if [ "${QUORELLE_WINE_XVFB:-}" = running ]; then
    "$wineserver" -k 2>/dev/null || true
fi
if [ -n "${QUORELLE_WINE_PREFIX_MADE:-}" ] && [ "${QUORELLE_WINE_XVFB:-}" != 1 ]; then
    "$wineserver" -w 2>/dev/null
    rm -rf "$QUORELLE_WINE_PREFIX_MADE"
fi
if [ -n "${QUORELLE_WINE_KEEP_PREFIX:-}" ] && [ $status -eq 0 ]; then
    "$wineserver" -w 2>/dev/null # the registry is written out as the server ends
    rm -rf "$QUORELLE_WINE_KEEP_PREFIX"
    cp -a "$WINEPREFIX" "$QUORELLE_WINE_KEEP_PREFIX" || status=1
fi
exit $status

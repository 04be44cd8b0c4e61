#!/usr/bin/env bash
# start_smoke.sh PROGRAM PLATFORM [DESKTOP_FILE]: starts the real program on PLATFORM (offscreen,
# or xcb on a private Xvfb) and fails if it prints anything, ends by itself, or (under X) shows no
# window, or one whose window class is not the StartupWMClass of DESKTOP_FILE.
set -u

program=$1
platform=$2
desktop_file=${3:-}
if [ "$platform" = xcb ] && [ -z "${QUORELLE_XVFB:-}" ]; then
    exec bash "$(dirname "$0")/with_xvfb.sh" bash "$0" "$program" xcb "$desktop_file"
fi
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
mkdir -p "$work/home"
export HOME=$work/home

if [ "$platform" = xcb ] && ! command -v xwininfo >/dev/null; then
    echo "xwininfo is not installed: skipped"
    exit 77
fi

QT_QPA_PLATFORM=$platform "$program" >"$work/out" 2>&1 &
app=$!

shown=no
for tick in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    if [ "$platform" = xcb ]; then
        window=$(xwininfo -root -tree 2>/dev/null | grep '"Quorelle":')
        if [ -n "$window" ]; then
            shown=yes
            break
        fi
    elif [ "$tick" -ge 15 ]; then
        shown=yes # offscreen shows nothing to look for: alive and quiet for 1.5 s is enough
        break
    fi
    sleep 0.1
done
sleep 0.5 # room for late complaints after the window is up

status=0
if ! kill -0 "$app" 2>/dev/null; then
    wait "$app"
    echo "the program ended by itself with status $?"
    status=1
fi
if [ "$shown" != yes ]; then
    echo "no window titled Quorelle appeared"
    status=1
fi
if [ "$shown" = yes ] && [ "$platform" = xcb ] && [ -n "$desktop_file" ]; then
    # xwininfo lists a window as: 0x... "title": ("instance" "class") geometry
    class=$(sed -n 's/.*"Quorelle": ("[^"]*" "\([^"]*\)").*/\1/p' <<<"$window")
    wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
    if [ -z "$wanted" ] || [ "$class" != "$wanted" ]; then
        echo "the window's class is \"$class\", the desktop entry's StartupWMClass \"$wanted\""
        status=1
    fi
fi
if [ -s "$work/out" ]; then
    echo "the program printed:"
    cat "$work/out"
    status=1
fi
[ $status -eq 0 ] && echo "started on $platform quietly"
exit $status

#!/usr/bin/env bash
# with_xvfb.sh [--window-manager] [--platform NAME] COMMAND...: runs COMMAND on the xcb platform (or
# Qt's platform NAME) against a private Xvfb server, which picks its own free display, and with
# --window-manager under openbox there. QUORELLE_XVFB_SCREEN sets the screen (1024x768x24 unless it
# is set). Exits 77 (skipped) where Xvfb, or the window manager asked for, is not installed.
set -u

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
manager=no
platform=xcb
while true; do
    case ${1:-} in
    --window-manager)
        manager=yes
        shift
        if ! command -v openbox >/dev/null; then
            echo "openbox is not installed: skipped"
            exit 77
        fi
        ;;
    --platform)
        platform=$2
        shift 2
        ;;
    *) break ;;
    esac
done
work=$(mktemp -d)
trap 'kill ${wm:-} "${xvfb:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 "${QUORELLE_XVFB_SCREEN:-1024x768x24}" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 1
fi

export DISPLAY=":$(cat "$work/display")"
if [ $manager = yes ]; then
    HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    # Ready once it has claimed the screen's window-manager selection.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi
QUORELLE_XVFB=1 QT_QPA_PLATFORM=$platform "$@"

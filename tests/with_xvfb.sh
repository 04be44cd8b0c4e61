#!/usr/bin/env bash
# with_xvfb.sh COMMAND...: runs COMMAND on the xcb platform against a private Xvfb server, which
# picks its own free display. Exits 77 (skipped) where Xvfb is not installed.
set -u

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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

QUORELLE_XVFB=1 DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$@"

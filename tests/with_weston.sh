#!/usr/bin/env bash
# with_weston.sh COMMAND...: runs COMMAND on Qt's wayland platform against a private weston
# compositor, drawn by weston's x11 backend into a private Xvfb server. That backend, unlike the
# headless one, has a seat: windows are activated and get keyboard focus as on a desktop.
# Exits 77 (skipped) where Xvfb or weston is not installed or weston does not start.
set -u

if [ -z "${QUORELLE_XVFB:-}" ]; then
    exec bash "$(dirname "$0")/with_xvfb.sh" bash "$0" "$@"
fi
if ! command -v weston >/dev/null; then
    echo "weston is not installed: skipped"
    exit 77
fi
# The compositor's socket lives in the runtime directory, which must be private (mktemp: 700).
work=$(mktemp -d)
trap 'kill "${weston:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
export XDG_RUNTIME_DIR=$work

weston --backend=x11-backend.so --socket=quorelle-wayland --width=1024 --height=768 --no-config \
    --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
weston=$!
for _ in $(seq 100); do
    [ -S "$work/quorelle-wayland" ] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$work/quorelle-wayland" ]; then
    echo "weston did not start: skipped"
    cat "$work/weston.log" 2>/dev/null
    exit 77
fi

# Qt must not fall back to the X server underneath.
env -u DISPLAY QUORELLE_WESTON=1 WAYLAND_DISPLAY=quorelle-wayland QT_QPA_PLATFORM=wayland "$@"

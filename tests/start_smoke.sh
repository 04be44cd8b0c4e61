#!/usr/bin/env bash
# start_smoke.sh PROGRAM PLATFORM [DESKTOP_FILE]: starts the real program on PLATFORM (offscreen,
# xcb on a private Xvfb, or wayland on a private weston) and fails if it prints anything, ends by
# itself, or (under X or Wayland) shows no window, or (under X) one whose window class is not the
# StartupWMClass of DESKTOP_FILE.
set -u

program=$1
platform=$2
desktop_file=${3:-}
if [ "$platform" = xcb ] && [ -z "${QUORELLE_XVFB:-}" ]; then
    exec bash "$(dirname "$0")/with_xvfb.sh" bash "$0" "$program" xcb "$desktop_file"
fi
if [ "$platform" = wayland ] && [ -z "${QUORELLE_WESTON:-}" ]; then
    exec bash "$(dirname "$0")/with_weston.sh" bash "$0" "$program" wayland
fi
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# Under weston its runtime directory holds the compositor's socket.
[ "$platform" = wayland ] || export XDG_RUNTIME_DIR=$work
mkdir -p "$work/home"
export HOME=$work/home

if [ "$platform" = xcb ] && ! command -v xwininfo >/dev/null; then
    echo "xwininfo is not installed: skipped"
    exit 77
fi

# On Wayland no tool lists another client's windows: the client library's protocol log shows
# them (each line stamped "[time]"), apart from what the program itself prints.
wayland_log=()
[ "$platform" = wayland ] && wayland_log=(WAYLAND_DEBUG=client)
env "${wayland_log[@]}" QT_QPA_PLATFORM=$platform "$program" >"$work/out" 2>&1 &
app=$!

# A top-level surface titled Quorelle that has been given a picture to show.
wayland_window_shown() {
    awk '
        /get_xdg_surface\(new id xdg_surface@/ { match($0, /xdg_surface@[0-9]+/); x = substr($0, RSTART, RLENGTH)
                                                  match($0, /wl_surface@[0-9]+\)/); surface[x] = substr($0, RSTART, RLENGTH - 1) }
        /\.get_toplevel\(new id xdg_toplevel@/ { match($0, /xdg_surface@[0-9]+/); x = substr($0, RSTART, RLENGTH)
                                                  match($0, /xdg_toplevel@[0-9]+\)/); toplevel[substr($0, RSTART, RLENGTH - 1)] = x }
        /\.set_title\("Quorelle"\)/ { match($0, /xdg_toplevel@[0-9]+/); main = surface[toplevel[substr($0, RSTART, RLENGTH)]] }
        main != "" && index($0, main ".attach(wl_buffer@") { found = 1; exit }
        END { exit !found }' "$work/out"
}

shown=no
for tick in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    if [ "$platform" = xcb ]; then
        window=$(xwininfo -root -tree 2>/dev/null | grep '"Quorelle":')
        if [ -n "$window" ]; then
            shown=yes
            break
        fi
    elif [ "$platform" = wayland ]; then
        if wayland_window_shown; then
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
grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$work/out" >"$work/printed"
if [ -s "$work/printed" ]; then
    echo "the program printed:"
    cat "$work/printed"
    status=1
fi
[ $status -eq 0 ] && echo "started on $platform quietly"
exit $status

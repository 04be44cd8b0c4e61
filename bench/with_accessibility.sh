#!/usr/bin/env bash
# with_accessibility.sh on|off COMMAND...: runs COMMAND in a private D-Bus session, as a desktop
# runs a program. "on": the session has an accessibility (AT-SPI) bus whose
# org.a11y.Status.IsEnabled is true, as on a desktop with accessibility turned on, with no screen
# reader attached; "off": it has none. Exits 77 (skipped) where D-Bus or the bus is missing.
set -u

mode=$1
shift
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session >/dev/null || { [ "$mode" = on ] && [ ! -x "$launcher" ]; }; then
    echo "dbus-run-session or $launcher is not installed: skipped"
    exit 77
fi
# The accessibility bus puts its socket in the runtime folder, at the same path every time: each
# run gets a folder of its own.
runtime=$(mktemp -d) # mode 700, as Qt and the bus expect
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

# The bus keeps IsEnabled in the desktop setting of that name too: in memory here, so that the
# setting in the home folder (~/.config/dconf) is neither read nor written. For the whole session:
# a bus that D-Bus starts itself, when asked before the one started here has taken its name, gets
# the session's environment.
export GSETTINGS_BACKEND=memory

status=0
dbus-run-session -- bash -c '
    mode=$1 launcher=$2
    shift 2
    if [ "$mode" = on ]; then
        "$launcher" --launch-immediately >/dev/null 2>&1 &
        bus=$!
        trap "kill $bus 2>/dev/null; wait 2>/dev/null" EXIT
        for _ in $(seq 100); do
            dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
                >/dev/null 2>&1 && break
            sleep 0.1
        done
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
            >/dev/null || exit 1
    fi
    "$@"' bash "$mode" "$launcher" "$@" || status=$?
exit $status

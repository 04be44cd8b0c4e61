#!/usr/bin/env bash
# with_atspi.sh COMMAND...: runs COMMAND as with_xvfb.sh does, inside a private D-Bus session with
# its own accessibility (AT-SPI) bus, the way a screen reader's desktop runs a program: Qt's bridge
# to assistive tools is active there. Exits 77 (skipped) where D-Bus or the AT-SPI bus is missing.
set -u

launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session >/dev/null || [ ! -x "$launcher" ]; then
    echo "dbus-run-session or $launcher is not installed: skipped"
    exit 77
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Under the sanitizer, allocations are traced through Qt's own libraries too, so that what Qt's
# D-Bus connection to the bus still holds at exit is seen as Qt's (and suppressed as such). Eight
# frames name the library an allocation came through; tracing whole stacks that way made a suite
# with a run of 1000 take 50 s instead of 2.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0:malloc_context_size=8"
fi

# The accessibility bus puts its socket in the runtime folder, at the same path every time: each
# run gets a folder of its own, so runs side by side keep their own buses.
runtime=$(mktemp -d) # mode 700, as Qt and the bus expect
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

status=0
dbus-run-session -- bash -c '
    "$1" --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    trap "kill $launcher 2>/dev/null; wait 2>/dev/null" EXIT
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        sleep 0.1
    done
    shift
    QUORELLE_ATSPI=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 bash "$@"' \
    bash "$launcher" "$here/with_xvfb.sh" "$@" || status=$?
exit $status

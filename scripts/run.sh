#!/usr/bin/env bash
# run.sh: installs what is missing, builds, and starts Quorelle.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

if [ "$(uname -s)" = "Linux" ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'MSG'
Quorelle is built, but there is no display to show its window on (neither DISPLAY nor
WAYLAND_DISPLAY is set). Start it from a desktop session, or under a virtual X server:

    xvfb-run -a scripts/run.sh

MSG
    exit 1
fi

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # Removed again however the program ends, so no run leaves it behind; set first, so that a
    # stop as it is made still removes it.
    trap 'rm -rf "${XDG_RUNTIME_DIR:-}"' EXIT
    XDG_RUNTIME_DIR=$(mktemp -d) # private (mode 700), as Qt expects
    export XDG_RUNTIME_DIR
fi
status=0
"$root/build/src/quorelle" "$@" || status=$?
exit $status

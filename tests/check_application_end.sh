#!/usr/bin/env bash
# check_application_end.sh PROBE PLATFORM: runs application_end_probe on PLATFORM (offscreen, or
# wayland on a private weston) and checks that it ends with its own status and flushed output,
# without Qt's teardown on Wayland and with it everywhere else.
set -u

probe=$1
platform=$2
if [ "$platform" = wayland ] && [ -z "${QUORELLE_WESTON:-}" ]; then
    exec bash "$(dirname "$0")/with_weston.sh" bash "$0" "$probe" wayland
fi

output=$(QT_QPA_PLATFORM=$platform "$probe")
status=$?
expected="ending torn down"
[ "$platform" = wayland ] && expected="ending"
if [ "$status" -ne 3 ] || [ "$output" != "$expected" ]; then
    echo "on $platform: status $status (expected 3), output \"$output\" (expected \"$expected\")"
    exit 1
fi
echo "on $platform: status 3, output \"$output\""

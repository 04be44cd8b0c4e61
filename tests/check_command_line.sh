#!/usr/bin/env bash
# check_command_line.sh PROGRAM VERSION: the program answers --version and --help as a command does,
# without a display, and status 0; started where no display can be opened, it says so in one line
# and ends with status 1; any other argument leaves it opening its window as before.
set -u

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS ARGUMENTS...: runs the program with no display of any kind, bounded.
run() {
    local name=$1 expected=$2
    shift 2
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq "$expected" ] || fail "$name: status $status, not $expected: $(cat "$work/err")"
}

run "--version" 0 --version
[ "$(cat "$work/out")" = "Quorelle Version $version" ] || fail "--version printed \"$(cat "$work/out")\""
[ ! -s "$work/err" ] || fail "--version wrote to standard error: $(cat "$work/err")"

run "--help" 0 --help
grep -q '^Usage: .*quorelle \[--help | --version\]$' "$work/out" || fail "--help printed no usage: $(cat "$work/out")"
for option in --help --version; do
    grep -q "^  $option " "$work/out" || fail "--help does not explain $option"
done

run "an argument before --version" 0 --frobnicate --version
[ "$(cat "$work/out")" = "Quorelle Version $version" ] || fail "--version after another argument printed \"$(cat "$work/out")\""

run "no display" 1
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a display it wrote more than one line: $(cat "$work/err")"
grep -q "no display could be opened" "$work/err" || fail "without a display it said: $(cat "$work/err")"
grep -q "xvfb-run" "$work/err" || fail "without a display it did not say how to run it"

run "no display, the X platform asked for" 1 -platform xcb
grep -q "no display could be opened" "$work/err" || fail "with xcb asked for and no display it said: $(cat "$work/err")"

# Any other argument is without effect: the window opens and the program runs until it is ended.
status=0
env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" timeout 3 "$program" --frobnicate extra >"$work/out" 2>&1 ||
    status=$?
[ "$status" -eq 124 ] || fail "with other arguments it ended by itself with status $status: $(cat "$work/out")"

[ $failures -eq 0 ] || exit 1
echo "the command line is answered as a command's is"

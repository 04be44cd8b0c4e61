#!/usr/bin/env bash
# check_termination_signals.sh QUORELLE CUPS_RELAY: at SIGTERM (as a session's end sends), SIGINT
# and SIGHUP the real program ends as closing its window ends it, also with a message box open:
# the list being handed over to the print system is still printed, and the status is 0. Run by
# with_cups.sh (a PDF printer as the default, the scheduler's local socket) through with_xvfb.sh,
# where the window takes real keys. Each case types a selection into the window, prints it through
# cups_relay holding the document's request, sends the signal, waits for the window to go, and only
# then lets the request go on.
set -u

program=$1
relay_program=$2
skip() {
    echo "$1: skipped"
    exit 77
}
[ -n "${QUORELLE_CUPSD_SOCKET:-}" ] || skip "the scheduler's local socket is not known: run through tests/with_cups.sh"
[ -n "${DISPLAY:-}" ] || skip "no X server: run through tests/with_xvfb.sh"
for tool in xdotool pdftotext; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
cleanup() {
    kill ${app:-} ${relay:-} 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

case_name=
fail() {
    echo "$case_name: $1"
    echo "--- the program's output:"
    cat "$work/program.log" 2>/dev/null
    echo "--- the relay's output:"
    cat "$work/relay.log" 2>/dev/null
    exit 1
}

# within SECONDS COMMAND...: polls COMMAND until it succeeds, for up to SECONDS.
within() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
programWindows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
menuOpen() { [ "$(programWindows)" -ge 2 ]; }
noProgramWindow() { [ "$(programWindows)" -eq 0 ]; }
relayed() { grep -q "$1" "$work/relay.log"; }
ended() { ! kill -0 "$app" 2>/dev/null; }
pdfCount() { find "$QUORELLE_PRINT_OUT" -name '*.pdf' | wc -l; }
# The printer writes its file while the job is still queued: it is whole once the queue is empty.
printedOne() { [ "$(pdfCount)" -gt "$before" ] && [ -z "$(lpstat -o "$QUORELLE_PRINT_QUEUE" 2>/dev/null)" ]; }

# File > Print by keys: Alt+F opens the menu, a second window of the program's, and P chooses Print.
filePrint() {
    xdotool keydown alt key f keyup alt
    within 10 menuOpen || fail "Alt+F opened no menu"
    xdotool key p
}

# runCase SIGNAL [BOX]: a hand-over held, and with BOX the message box of a second Print open, when
# SIGNAL comes.
runCase() {
    local signal=$1 box=${2:-}
    case_name="SIG$signal${box:+ with \"$box\" open}"
    rm -f "$work/cups.sock" "$work/relay.log" "$work/program.log"
    # The first Send-Document request is held: the print system has the job but not its document.
    "$relay_program" "$work/cups.sock" "$QUORELLE_CUPSD_SOCKET" 0x0006 120 >"$work/relay.log" 2>&1 &
    relay=$!
    within 10 relayed listening || fail "the relay did not start"
    before=$(pdfCount)

    # As a desktop starts it: no signal ignored (a script's background job would ignore SIGINT).
    CUPS_SERVER=$work/cups.sock env --default-signal=HUP,INT,TERM "$program" >"$work/program.log" 2>&1 &
    app=$!
    within 30 shown Quorelle || fail "no window showed"
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Quorelle$' | head -n 1)"
    # Six numbers of the user's own into L1 to L6, and Enter presses Start.
    xdotool key --delay 20 7 Tab 1 2 Tab 2 3 Tab 3 4 Tab 4 1 Tab 4 9 Return
    filePrint
    within 30 relayed "holding 0x0006" || fail "the document's request never came"
    if [ -n "$box" ]; then
        filePrint
        within 10 shown "$box" || fail "the box \"$box\" did not show"
    fi

    kill -s "$signal" "$app"
    within 10 noProgramWindow || fail "the window was still open 10 seconds after SIG$signal"
    if ended; then
        wait "$app"
        fail "it ended with status $? before its list reached the print system"
    fi
    kill -s USR1 "$relay"
    within 30 ended || fail "it was still running 30 seconds after the print system went on"
    wait "$app"
    local status=$?
    app=
    [ "$status" -eq 0 ] || fail "it ended with status $status"

    within 30 printedOne || fail "nothing was printed"
    local newest
    newest=$(ls -t "$QUORELLE_PRINT_OUT"/*.pdf | head -n 1)
    pdftotext -layout "$newest" - | tr -s ' \t' ' ' | grep -q '^ *001\. 07-12-23-34-41-49 *$' ||
        fail "the printed document does not hold the list: $(pdftotext -layout "$newest" -)"
    kill "$relay" 2>/dev/null
    wait "$relay" 2>/dev/null
    relay=
    echo "$case_name: the window closed, the list was printed, status 0"
}

runCase TERM
runCase INT
runCase HUP
runCase TERM "Print Busy"

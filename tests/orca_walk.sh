#!/usr/bin/env bash
# orca_walk.sh PROGRAM: a short walk through the program by real keys under the Orca screen reader,
# checking what it speaks: the program keeps answering after word moves in a box; a box's value is
# read whole as it takes the focus; every result (Start by Enter and by Space, a run, Reset, File >
# New, a budget change) is heard where the focus is, a run once at its end, a refusal only by its
# box. ORCA_WALK_KEEP=DIR keeps the session's logs. Runs in a private session (Xvfb, D-Bus with the accessibility bus,
# openbox, a speech server that writes each utterance to a file instead of a sound card). Exits 77
# (skipped) where Orca or what it needs is missing, or where Orca does not start.
set -u
program=$(readlink -f "$1")

skip() {
    echo "screen reader not available ($1): skipped"
    exit 77
}
for tool in Xvfb openbox xdotool orca speech-dispatcher dbus-run-session; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
for daemon in /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    [ -x "$daemon" ] || skip "$daemon is not installed"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quorelle-orca.XXXXXX")
mkdir -p "$work/home/.config/speech-dispatcher/modules" "$work/prefs" "$work/run" "$work/out/sdlog"
chmod 700 "$work/run"
: >"$work/prefs/__init__.py"
speech=$work/out/speech.txt
log=$work/out/orca-debug.log
cat >"$work/home/.config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/out/sdlog"
AddModule "textlog" "sd_generic" "textlog.conf"
DefaultModule textlog
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat >"$work/home/.config/speech-dispatcher/modules/textlog.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $speech"
AddVoice "en" "MALE1" "x"
GenericLanguage "en" "en"
CONF

display=$((200 + RANDOM % 200))
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/out/xvfb.log" 2>&1 &
xvfb=$!

cleanup() {
    [ -n "${session:-}" ] && kill -- -"$session" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    # The speech server detaches itself; this session's listens in this session's folder.
    for p in $(pgrep -x speech-dispatch); do
        grep -qa "$work/run" "/proc/$p/environ" 2>/dev/null && kill "$p"
    done
    wait 2>/dev/null
    # ORCA_WALK_KEEP=DIR keeps the session's logs for a look at what Orca was told.
    [ -n "${ORCA_WALK_KEEP:-}" ] && cp -r "$work/out" "$ORCA_WALK_KEEP"
    rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

# The session: the accessibility bus and registry, a window manager, the program with Qt's bridge
# to assistive tools on, the speech server, then Orca.
export DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
setsid dbus-run-session -- bash -c '
    work=$1 program=$2
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/out/atspi.log" 2>&1 &
    sleep 1
    /usr/libexec/at-spi2-registryd >"$work/out/registryd.log" 2>&1 &
    openbox >"$work/out/openbox.log" 2>&1 &
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb "$program" >"$work/out/program.log" 2>&1 &
    echo $! >"$work/program.pid"
    speech-dispatcher -d -t 0 >"$work/out/speechd.log" 2>&1
    sleep 1
    orca -u "$work/prefs" --debug-file="$work/out/orca-debug.log" >"$work/out/orca.log" 2>&1 &
    wait' bash "$work" "$program" </dev/null >"$work/out/session.log" 2>&1 &
session=$!

# Ready once Orca has presented the program's window.
for _ in $(seq 60); do
    grep -qa "SPEECH OUTPUT" "$log" 2>/dev/null && break
    sleep 0.5
done
grep -qa "SPEECH OUTPUT" "$log" 2>/dev/null || skip "Orca did not start: $(tail -n 3 "$work/out/orca.log" 2>/dev/null)"
sleep 2
program_pid=$(cat "$work/program.pid")

failures=0
touch "$speech"
mark=$(wc -l <"$speech")
heard=""

# Presses each key through the X server, then keeps what was spoken since the last press in $heard.
# The speech server's file is read, not Orca's debug log: Orca writes its log in blocks, so its
# latest lines can lag behind by seconds.
press() {
    local key
    for key in "$@"; do
        case $key in
        type:*) xdotool type --delay 150 "${key#type:}" ;;
        *) xdotool key --delay 100 "$key" ;;
        esac
        sleep 0.8
    done
    sleep 2
    local lines
    lines=$(wc -l <"$speech")
    heard=$(tail -n +$((mark + 1)) "$speech" | head -n $((lines - mark)))
    mark=$lines
}

# A program that spins or has ended after the keys is a fault the user cannot get out of.
answering() {
    [ -d "/proc/$program_pid" ] || return 1
    local tries
    for tries in 1 2 3; do
        [ "$(awk '{print $3}' "/proc/$program_pid/stat")" != R ] && return 0
        sleep 1
    done
    return 1
}

check() { # check STEP WHAT-MUST-BE-HEARD...
    local step=$1 phrase
    shift
    if ! answering; then
        echo "FAIL: $step: the program no longer answers"
        failures=$((failures + 1))
        return 1
    fi
    for phrase in "$@"; do
        if ! grep -qF -- "$phrase" <<<"$heard"; then
            echo "FAIL: $step: Orca did not say \"$phrase\"; it said:"
            sed 's/^/    /' <<<"$heard"
            failures=$((failures + 1))
            return 1
        fi
    done
    echo "ok: $step"
    # The whole walk shows what was heard at each step.
    [ "${ORCA_WALK:-}" = whole ] && sed 's/^/    | /' <<<"$heard"
    return 0
}

absent() { # absent STEP WHAT-MUST-NOT-BE-HEARD
    if grep -qF -- "$2" <<<"$heard"; then
        echo "FAIL: $1: Orca said \"$2\"; it said:"
        sed 's/^/    /' <<<"$heard"
        failures=$((failures + 1))
    fi
}

# The window opens with the focus in L1. Word moves there, then in the budget field.
press ctrl+Right ctrl+Left ctrl+Right
check "word moves in L1"
# Start refused: only the message box is heard.
press Return
check "a refused Start" "Value not allowed."
absent "a refused Start" "notification"
press Return
# Back from L1: Print, the budget, the selected option.
press shift+Tab shift+Tab
press ctrl+Left ctrl+Right
check "word moves in the budget field"
press ctrl+a type:100
check "a budget change" "I can get 40 selection/s."
# One selection by Enter: its line and the cost.
press shift+Tab Down
check "the one-selection option" "Randomly select one selection."
press Return
check "a Start by Enter" "001." "R2.50."
# The amount the budget bought is in the multi-selection option's name; its run is heard once.
press Down
check "the multi-selection option" "Randomly select 40 selection/s."
press Return
check "a run of 40" "Lotto sellected 40 sets for you."
absent "a run of 40" "notification"
press Return
check "the run's end" "041." "R102.50."
absent "the run's end" "020."
# The amount the budget bought is read whole as its box takes the focus; word moves there.
press Tab
check "the amount box" "Number of random selections" "40 selected"
press ctrl+Left ctrl+Right
check "word moves in the amount box"
# Reset by Space: the list is empty and costs nothing.
press Tab
check "to Reset" "Reset push button."
press space
check "Reset" "Selections empty." "R0.00."
# Back to Start (the amount, the option, the list): a run by Space is heard once, at its end.
press shift+Tab shift+Tab shift+Tab shift+Tab
check "to Start" "Start push button."
press space
check "a run by Space" "Lotto sellected 40 sets for you."
absent "a run by Space" "notification"
press Return
check "the run's end" "040." "R100.00."
# File > New empties the list too.
press alt+f Return
check "File > New" "Selections empty." "R0.00."

# The rest of the program, for a walk by hand (ORCA_WALK=whole): each step prints what was heard.
if [ "${ORCA_WALK:-}" = whole ]; then
    # Help and About open and close; the window's focus is heard again, and nothing else of it.
    press alt+h Return
    check "Help" "Help frame." "HOW TO USE QUORELLE."
    press Escape
    check "Help closed" "Quorelle frame."
    press alt+h Up Return
    check "About" "About Quorelle dialog" "Version" "against the law."
    press Return
    check "About closed" "Quorelle frame." "Start push button."
    absent "About closed" "selected."
    # Own numbers, typed, with word moves in every box; Start by Enter.
    press Tab Tab Up Up
    check "to the own-numbers option" "I want to pick my own numbers."
    press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    check "to L6" "L6 text."
    for box in 6:49 5:45 4:34 3:23 2:12; do
        press "type:${box#*:}" ctrl+Left ctrl+Right shift+Tab
        check "L${box%%:*} typed, word moves"
    done
    press type:5
    check "L1 typed"
    # About from a text box: nothing of the main window follows its text.
    press alt+h Up Return
    check "About from L1" "About Quorelle dialog" "OK push button."
    absent "About from L1" "selected"
    press Return
    check "About closed, back in L1" "L1 text." "5 selected."
    press Return
    check "own numbers by Enter" "001." "05-12-23-34-45-49." "R2.50."
    # SPOT-ON: L1, then Print and the budget, back to the options.
    press shift+Tab shift+Tab shift+Tab Up
    check "the SPOT-ON option" "Select 49 sets with L1 SPOT-ON."
    press Return
    check "a SPOT-ON run" "Lotto sellected 49 sets with level one SPOT-ON for you."
    absent "a SPOT-ON run" "notification"
    press Return
    check "the SPOT-ON run's end" "049." "R122.50."
    # One random selection with an included number.
    press Up Up
    check "the one-selection option" "Randomly select one selection."
    press Tab Tab Tab Tab Tab Tab
    check "to Include" "Include check box"
    press space Tab
    check "Include ticked" "checked" "Include number L1"
    press type:07 ctrl+Left ctrl+Right
    check "an included number typed, word moves"
    for box in 2 3 4 5 6; do
        press Tab ctrl+Left ctrl+Right
        check "word moves in Include number L$box" "Include number L$box"
    done
    press Return
    check "a selection with L1 included" "050." "  07-" "R125.00."
    # The budget 25 buys 10; a run of 10.
    press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    check "back to the budget" "Budget in R text."
    press ctrl+a type:25
    check "the budget 25" "I can get 10 selection/s."
    press shift+Tab shift+Tab shift+Tab shift+Tab Down
    check "the multi-selection option" "Randomly select 10 selection/s."
    press Return
    check "a run of 10" "Lotto sellected 10 sets for you."
    absent "a run of 10" "notification"
    press Return
    check "the run of 10's end" "060." "R150.00."
fi

if [ "$failures" -gt 0 ]; then
    echo "the walk under Orca: $failures step(s) failed"
    exit 1
fi
echo "the walk under Orca: every step heard"

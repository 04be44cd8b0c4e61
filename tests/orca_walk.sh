#!/usr/bin/env bash
# orca_walk.sh PROGRAM: a short walk through the program by real keys under the Orca screen reader,
# checking what it speaks: the program keeps answering after word moves in a box; a box's value is
# read whole as it takes the focus; every result (Start by Enter and by Space, a run, Reset, File >
# New, a budget change) is heard where the focus is, a run once at its end, a refusal only by its
# box. ORCA_WALK_KEEP=DIR keeps the session's logs. Runs in a private session (Xvfb, D-Bus with the accessibility bus,
# openbox, a speech server that writes each utterance to a file instead of a sound card). Exits 77
# (skipped) where Orca or what it needs is missing, or where Orca does not start.
#
# The walk is paced by what the program and Orca do, never by the clock: each key waits until the
# program answers and Orca is idle, then is held until Orca has taken it (its echo, or the line the
# walk names for it); each step waits until it has heard what it must, each wait polling at a short
# interval up to a bound (ORCA_WALK_BOUND seconds, 12); what must not be said is looked for up to
# the line a later step waits for. Two records are read: what was spoken
# (out/speech.txt, one line per line of an utterance), and what Orca sent to the speech server,
# also what a later key cut short before it was spoken (out/sent.txt, from the server's log).
set -u
program=$(readlink -f "$1")
bound=${ORCA_WALK_BOUND:-12}

skip() {
    echo "screen reader not available ($1): skipped"
    exit 77
}
for tool in Xvfb openbox xdotool xprop orca speech-dispatcher dbus-run-session dbus-send; do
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
sent=$work/out/sent.txt
sdlog=$work/out/sdlog/speech-dispatcher.log
: >"$speech"
: >"$sent"
# The server's log at level 5 holds each message as it is queued, before anything can cut it short.
cat >"$work/home/.config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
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
# Without autorepeat: a key held until Orca has spoken is pressed once.
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -r >"$work/out/xvfb.log" 2>&1 &
xvfb=$!

cleanup() {
    # Orca first, and its end awaited (up to 5 s): Orca refuses to start while another of the same
    # user runs, so a walk right after this one would be skipped.
    local orca _
    orca=$(cat "$work/orca.pid" 2>/dev/null)
    if [ -n "$orca" ] && kill "$orca" 2>/dev/null; then
        for _ in $(seq 100); do
            [ -d "/proc/$orca" ] || break
            sleep 0.05
        done
        [ -d "/proc/$orca" ] && kill -KILL "$orca" 2>/dev/null
    fi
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

for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done

# The session: the accessibility bus and registry, a window manager, the program with Qt's bridge
# to assistive tools on, the speech server, then Orca, each started once the one before is ready
# (polled, up to 10 s each; what is not ready by then is noted in out/session.log, and the wait for
# Orca's first words below decides).
export DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
setsid dbus-run-session -- bash -c '
    work=$1 program=$2
    ready() { # ready WHAT COMMAND...: polls COMMAND until it succeeds, up to 10 s
        local what=$1 _
        shift
        for _ in $(seq 200); do
            "$@" >/dev/null 2>&1 && return 0
            sleep 0.05
        done
        echo "$what: not ready after 10 s"
        return 1
    }
    owned() { # owned BUS-OPTION NAME: NAME has an owner on that bus (asked without starting one)
        dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q true
    }
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/out/atspi.log" 2>&1 &
    ready "the accessibility bus" owned --session org.a11y.Bus
    a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d " ")
    echo "$a11y" >"$work/a11y-bus"
    /usr/libexec/at-spi2-registryd >"$work/out/registryd.log" 2>&1 &
    ready "the accessibility registry" owned --bus="$a11y" org.a11y.atspi.Registry
    openbox >"$work/out/openbox.log" 2>&1 &
    ready "the window manager" sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q \"window id\""
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb "$program" >"$work/out/program.log" 2>&1 &
    echo $! >"$work/program.pid"
    speech-dispatcher -d -t 0 >"$work/out/speechd.log" 2>&1
    ready "the speech server" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
    orca -u "$work/prefs" --debug-file="$work/out/orca-debug.log" >"$work/out/orca.log" 2>&1 &
    echo $! >"$work/orca.pid"
    wait' bash "$work" "$program" </dev/null >"$work/out/session.log" 2>&1 &
session=$!

now_ms() {
    local t=${EPOCHREALTIME//[!0-9]/}
    echo $((10#$t / 1000))
}
lines() { wc -l <"$1"; }

# update_sent: appends to out/sent.txt the messages the speech server has queued since the last
# call, as the module would speak them: markup removed, one line per line. How far the log has
# been read is kept in a file, as the calls come from subshells too.
echo 0 >"$work/sent.bytes"
update_sent() {
    [ -f "$sdlog" ] || return 0
    local used read
    read=$(cat "$work/sent.bytes")
    used=$(tail -c +$((read + 1)) "$sdlog" | LC_ALL=C awk -v out="$sent" '
        function emit(t) {
            gsub(/<[^>]*>/, "", t)
            gsub(/&lt;/, "<", t); gsub(/&gt;/, ">", t); gsub(/&quot;/, "\"", t); gsub(/&apos;/, "\047", t)
            gsub(/&amp;/, "\\&", t)
            print t >>out
        }
        { bytes += length($0) + 1; line = $0 }
        !open {
            at = index(line, "Queueing message |")
            if (at == 0) next
            line = substr(line, at + 18); open = 1; n = 0; text = ""
        }
        {
            last = match(line, /\| with priority [0-9]+$/)
            if (last) line = substr(line, 1, RSTART - 1)
            text = (n++ ? text "\n" : "") line
            if (last) { emit(text); open = 0; done = bytes }
        }
        END { print done + 0 }')
    echo $((read + used)) >"$work/sent.bytes"
}

# line_of FILE FROM HOW TEXT: the number of the first line after line FROM of FILE that is TEXT
# (HOW=whole, blanks at its end aside) or holds it (HOW=part); nothing while there is none.
line_of() {
    [ "$1" = "$sent" ] && update_sent
    awk -v from="$2" -v how="$3" -v want="$4" 'NR > from {
        line = $0
        sub(/[ \t]+$/, "", line)
        if (how == "whole" ? line "" == want "" : index(line, want) > 0) { print NR; exit }
    }' "$1"
}

# await FILE FROM HOW TEXT [DEADLINE-MS]: polls FILE every 50 ms until line_of finds the line, and
# prints its number; fails at the deadline (by default the bound from now).
await() {
    local deadline=${5:-$(($(now_ms) + bound * 1000))} at
    while :; do
        at=$(line_of "$1" "$2" "$3" "$4")
        [ -n "$at" ] && echo "$at" && return 0
        [ "$(now_ms)" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}

# Ready once Orca has spoken (the speech server's file, written at once; Orca's debug log is written
# in blocks and lags seconds behind). The window's presentation is the walk's first step.
started=$(($(now_ms) + 30000))
until [ -s "$speech" ] || [ "$(now_ms)" -ge "$started" ]; do sleep 0.05; done
[ -s "$speech" ] ||
    skip "Orca did not start: $(tail -n 3 "$work/out/orca.log" 2>/dev/null)"
program_pid=$(cat "$work/program.pid")
orca_pid=$(cat "$work/orca.pid")
a11y=$(cat "$work/a11y-bus" 2>/dev/null)
app=""

failures=0
step_from=0    # the last line spoken before the step's first key
sent_from=0    # the last line sent before it
stepping=0     # whether the step's keys have begun
press_fault="" # what a key of the step did not get
pending=()     # what must not be said, until a later step hears what it waits for
why=""

# answering: the program is there and its accessibility interface, which Qt serves on the program's
# main thread, answers within 5 s. A program that spins or has ended after the keys is a fault the
# user cannot get out of.
answering() {
    if [ ! -d "/proc/$program_pid" ]; then
        why="it has ended"
        return 1
    fi
    if [ -z "$app" ]; then
        # The program's connection on the accessibility bus, found by its process.
        local name
        for name in $(dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null | grep -o ':[0-9.]*'); do
            if dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
                grep -qw "$program_pid"; then
                app=$name
                break
            fi
        done
        if [ -z "$app" ]; then
            why="it is not on the accessibility bus"
            return 1
        fi
    fi
    if ! dbus-send --bus="$a11y" --print-reply=literal --reply-timeout=5000 --dest="$app" \
        /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get \
        string:org.a11y.atspi.Accessible string:Name >/dev/null 2>&1; then
        why="its accessibility interface did not answer within 5 s"
        return 1
    fi
}

finish() {
    settle "$(($(lines "$sent") + 1))"
    if [ "$failures" -gt 0 ]; then
        echo "the walk under Orca: $failures step(s) failed"
        exit 1
    fi
    echo "the walk under Orca: every step heard"
    exit 0
}

stop() { # stop WHY: ends the walk after a failure
    echo "the walk under Orca: stopped, as $1"
    finish
}

fail() { # fail STEP WHY [FILE FROM [TO]]: counts a failure and shows lines FROM+1 to TO of FILE
    echo "FAIL: $1: $2; it said:"
    sed -n "$((${4:-$step_from} + 1)),${5:-\$}p" "${3:-$speech}" | sed 's/^/    /'
    failures=$((failures + 1))
}

# The echo by which Orca shows it has taken a key: the first modifier's name for a combination,
# the key's name for Return, Tab, space and Escape, nothing for the others (arrows are not echoed).
echo_of() {
    case $1 in
    ctrl+*) echo "left control" ;;
    shift+*) echo "left shift" ;;
    alt+*) echo "left alt" ;;
    Return) echo return ;;
    Tab) echo tab ;;
    space) echo space ;;
    Escape) echo escape ;;
    esac
}

# orca_idle: Orca has worked through everything it was sent: its main thread, which takes the
# program's events from a queue of its own and presents them one by one, sleeps and has not run
# between two looks 20 ms apart.
orca_idle() {
    local before after state
    read -r before _ <"/proc/$orca_pid/schedstat" 2>/dev/null || return 0
    sleep 0.02
    read -r after _ <"/proc/$orca_pid/schedstat" 2>/dev/null || return 0
    state=$(awk '{print $3}' "/proc/$orca_pid/stat" 2>/dev/null)
    [ "$before" = "$after" ] && [ "$state" = S ]
}

# caught_up: before each key, the program and Orca have handled what came before it, as they have
# when a user hears what the last key did and presses the next: the program answers its
# accessibility interface, then Orca is idle (up to the bound). A key that came sooner, while Orca
# still worked through the last one's events and asked the program about them, could meet a menu
# that closed again at once.
caught_up() {
    local deadline
    if ! answering; then
        press_fault="the program no longer answers ($why)"
        return 1
    fi
    deadline=$(($(now_ms) + bound * 1000))
    until orca_idle; do
        if [ "$(now_ms)" -ge "$deadline" ]; then
            press_fault="Orca was still busy after ${bound} s"
            return 1
        fi
    done
}

# press KEY[=LINE]...: presses each key through the X server and waits, up to the bound, until Orca
# has taken it: until the line LINE (whole) is spoken after it, or, without one, until Orca has
# sent the key's echo (a key without an echo, an arrow, needs its LINE). A LINE is the last thing
# Orca says for the key, or what it says before the rest in one go: nothing of Orca's own cuts it
# short. type:TEXT types TEXT a character at a time, each awaited by its echo. A key that is not
# taken ends the press and is the step's fault.
press() {
    local arg key want mark c taken file
    if [ "$stepping" = 0 ]; then
        step_from=$(lines "$speech")
        update_sent
        sent_from=$(lines "$sent")
        stepping=1
    fi
    [ -n "$press_fault" ] && return
    for arg in "$@"; do
        case $arg in
        type:*)
            key=${arg#type:}
            for ((c = 0; c < ${#key}; c++)); do
                caught_up || return
                update_sent
                mark=$(lines "$sent")
                xdotool type -- "${key:c:1}"
                if ! await "$sent" "$mark" whole "${key:c:1}" >/dev/null; then
                    press_fault="Orca did not echo \"${key:c:1}\", typed"
                    return
                fi
            done
            continue
            ;;
        *=*) key=${arg%%=*} want=${arg#*=} file=$speech ;;
        *) key=$arg want=$(echo_of "$arg") file=$sent ;;
        esac
        [ -n "$want" ] || {
            echo "orca_walk.sh: the key $key needs the line that shows it taken" >&2
            exit 2
        }
        caught_up || return
        [ "$file" = "$sent" ] && update_sent
        mark=$(lines "$file")
        taken=0
        if [ "$key" = space ]; then
            # Space presses a button as it goes up.
            xdotool key --delay 100 space
            await "$file" "$mark" whole "$want" >/dev/null && taken=1
        else
            # The key is held until Orca has taken it, as a user's key is: Orca tells a word move
            # from a character move by the keys held when the caret's move reaches it, and takes
            # the window of a key's release for the active one.
            xdotool keydown -- "$key"
            await "$file" "$mark" whole "$want" >/dev/null && taken=1
            xdotool keyup -- "$key"
        fi
        if [ "$taken" = 0 ]; then
            press_fault="Orca did not say \"$want\" after $key"
            return
        fi
    done
}

# settle END: what was not to be said in a step, looked for in what Orca sent from the step's first
# key up to line END of it (not included), the line a later step waited for: the program's speech
# comes in order, so anything it had Orca say in that step comes before.
settle() {
    local entry from step phrase
    for entry in "${pending[@]}"; do
        IFS=$'\t' read -r from step phrase <<<"$entry"
        if [ "$1" -gt $((from + 1)) ] && sed -n "$((from + 1)),$(($1 - 1))p" "$sent" | grep -qF -- "$phrase"; then
            fail "$step" "Orca said \"$phrase\"" "$sent" "$from" "$(($1 - 1))"
        fi
    done
    pending=()
}

check() { # check STEP WHAT-MUST-BE-HEARD...: waits, up to the bound, for each since the step's keys
    local step=$1 phrase at first="" deadline=$(($(now_ms) + bound * 1000)) missing=""
    shift
    stepping=0
    if [ -z "$press_fault" ]; then
        for phrase in "$@"; do
            if ! await "$speech" "$step_from" part "$phrase" "$deadline" >/dev/null; then
                missing=$phrase
                break
            fi
            # Where Orca sent it: the end for what earlier steps must not have had said.
            at=$(line_of "$sent" "$sent_from" part "$phrase")
            [ -n "$at" ] && { [ -z "$first" ] || [ "$at" -lt "$first" ]; } && first=$at
        done
    fi
    if ! answering; then
        fail "$step" "the program no longer answers ($why)"
        stop "every later step would only wait out its bound"
    fi
    if [ -n "$press_fault$missing" ] && [ ! -d "/proc/$orca_pid" ]; then
        fail "$step" "Orca has ended"
        stop "every later step would only wait out its bound"
    fi
    if [ -n "$press_fault" ]; then
        fail "$step" "$press_fault"
        stop "the keys after it would go where the walk does not know"
    fi
    if [ -n "$missing" ]; then
        fail "$step" "Orca did not say \"$missing\" within ${bound} s"
        settle "$(($(lines "$sent") + 1))"
        return 1
    fi
    [ -n "$first" ] && settle "$first"
    echo "ok: $step"
    # The whole walk shows what was heard at each step.
    [ "${ORCA_WALK:-}" = whole ] && tail -n +$((step_from + 1)) "$speech" | sed 's/^/    | /'
    return 0
}

# watch_window TITLE: from now, notes in the background when a window of that title is first shown
# (polled every 20 ms, up to twice the bound), for heard_within.
watch_window() {
    rm -f "$work/window-shown"
    (
        local until=$(($(now_ms) + 2 * bound * 1000))
        while [ "$(now_ms)" -lt "$until" ]; do
            if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
                now_ms >"$work/window-shown"
                exit 0
            fi
            sleep 0.02
        done
    ) &
    watcher=$!
}

# heard_within STEP MS: the step's window, which watch_window saw shown, was heard within MS of
# showing. The step has heard it by the time its keys and checks are done, so that time bounds it.
heard_within() {
    local heard shown
    heard=$(now_ms)
    wait "$watcher" 2>/dev/null
    shown=$(cat "$work/window-shown" 2>/dev/null)
    if [ -z "$shown" ]; then
        fail "$1" "its window was never seen shown"
    elif [ $((heard - shown)) -gt "$2" ]; then
        fail "$1" "its window was heard $((heard - shown)) ms after it was shown, more than $2 ms"
    else
        echo "ok: $1: heard within $((heard - shown)) ms of its window's showing"
    fi
}

# absent STEP WHAT-MUST-NOT-BE-SAID: not in the step, nor after it until the next step that waits
# for something has heard it.
absent() {
    pending+=("$sent_from"$'\t'"$1"$'\t'"$2")
}

# The window opens with the focus in L1. Word moves there, then in the budget field.
check "the window, with the focus in L1" "L1 text." "00 selected."
press ctrl+Right="Text unselected." ctrl+Left=00 ctrl+Right=00
check "word moves in L1"
# Start refused: only the message box is heard, also as it closes and the focus is back in L1.
press Return="OK push button."
check "a refused Start" "Value not allowed."
absent "a refused Start" "notification"
# Back from L1: Print, the budget, the selected option.
press Return="L1 text." shift+Tab="Print push button." shift+Tab="Budget in R text." ctrl+Left=25 ctrl+Right=25
check "word moves in the budget field" "Print push button." "Budget in R text."
# Asked in a box after Print had the focus, the window's default button is still Start.
press Insert+KP_Enter=Quorelle Insert+KP_Enter="Default button is Start"
check "the default button"
press ctrl+a="entire document selected" type:100
check "a budget change" "I can get 40 selection/s."
# One selection by Enter: its line and the cost.
press shift+Tab="I want to pick my own numbers." Down="Randomly select one selection."
check "the one-selection option" "Randomly select one selection."
press Return
check "a Start by Enter" "001." "R2.50."
# The multi-selection option says the amount the budget bought; its run is heard once.
press Down="Randomly select."
check "the multi-selection option" "Randomly select." "40 selection/s."
# Reviewed on the screen, its line gives the count once, and the include row no separators.
press KP_Up="selected Randomly select 40 selection/s." KP_Prior="not selected Select 49 sets with L1 SPOT-ON" \
    KP_Prior="not checked Include 00 00 00 00 00 00 Start Reset Print"
check "the option's lines reviewed"
absent "the option's lines reviewed" "selection/s. 40 selection/s."
press Return="OK push button."
check "a run of 40" "Lotto sellected 40 sets for you."
absent "a run of 40" "notification"
press Return="Randomly select."
check "the run's end" "041." "R102.50."
absent "the run's end" "020."
# The amount the budget bought is read whole as its box takes the focus; word moves there.
press Tab="Number of random selections text."
check "the amount box" "Number of random selections" "40 selected"
press ctrl+Left=40 ctrl+Right=40
check "word moves in the amount box"
# The next run's amount: 1000.
press ctrl+a="entire document selected" type:1000
check "an amount of 1000"
# Reset by Space: the list is empty and costs nothing.
press Tab="Reset push button."
check "to Reset" "Reset push button."
press space
check "Reset" "Selections empty." "R0.00."
# Back to Start (the amount, the option, the list): a run of 1000 by Space is heard once, at its
# end, and its closing box at once, not after the run's own events.
press shift+Tab shift+Tab shift+Tab shift+Tab="Start push button."
check "to Start" "Start push button."
watch_window "Finished Selection"
press space="OK push button."
check "a run of 1000 by Space" "Lotto sellected 1000 sets for you."
heard_within "a run of 1000 by Space" 2000
absent "a run of 1000 by Space" "notification"
press Return="Start push button."
check "the run's end" "1000." "R2,500.00."
absent "the run's end" "020."
# File > New empties the list too.
press alt+f="New." Return="Start push button."
check "File > New" "Selections empty." "R0.00."

# The rest of the program, for a walk by hand (ORCA_WALK=whole): each step prints what was heard.
if [ "${ORCA_WALK:-}" = whole ]; then
    # Help and About open and close; the window's focus is heard again, and nothing else of it.
    press alt+h="Help file." Return="Help frame."
    check "Help" "Help frame." "HOW TO USE QUORELLE."
    press Escape="Start push button."
    check "Help closed" "Quorelle frame."
    press alt+h="Help file." Up="About." Return="OK push button."
    check "About" "About Quorelle dialog" "Version" "against the law." "OK push button."
    press Return="Start push button."
    check "About closed" "Quorelle frame." "Start push button."
    absent "About closed" "selected."
    # Own numbers, typed, with word moves in every box; Start by Enter.
    press Tab="Selections." Tab="Randomly select." Up="Randomly select one selection." \
        Up="I want to pick my own numbers."
    check "to the own-numbers option" "I want to pick my own numbers."
    press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab="L6 text."
    check "to L6" "L6 text."
    for box in 6:49 5:45 4:34 3:23 2:12; do
        n=${box%%:*} value=${box#*:}
        press "type:$value" ctrl+Left="$value" ctrl+Right="$value" shift+Tab="L$((n - 1)) text."
        check "L$n typed, word moves" "L$((n - 1)) text."
    done
    press type:5
    check "L1 typed"
    # About from a text box: nothing of the main window follows its text.
    press alt+h="Help file." Up="About." Return="OK push button."
    check "About from L1" "About Quorelle dialog" "OK push button."
    absent "About from L1" "selected"
    press Return="L1 text."
    check "About closed, back in L1" "L1 text." "5 selected."
    press Return
    check "own numbers by Enter" "001." "05-12-23-34-45-49." "R2.50."
    # SPOT-ON: L1, then Print and the budget, back to the options.
    press shift+Tab shift+Tab shift+Tab Up="Select 49 sets with L1 SPOT-ON."
    check "the SPOT-ON option" "Select 49 sets with L1 SPOT-ON."
    press Return="OK push button."
    check "a SPOT-ON run" "Lotto sellected 49 sets with level one SPOT-ON for you."
    absent "a SPOT-ON run" "notification"
    press Return="Select 49 sets with L1 SPOT-ON."
    check "the SPOT-ON run's end" "049." "R122.50."
    # One random selection with an included number.
    press Up="Randomly select." Up="Randomly select one selection."
    check "the one-selection option" "Randomly select one selection."
    press Tab Tab Tab Tab Tab Tab
    check "to Include" "Include check box"
    press space=checked Tab="Include number L1 text."
    check "Include ticked" "checked" "Include number L1"
    press type:07 ctrl+Left=07 ctrl+Right=07
    check "an included number typed, word moves"
    for box in 2 3 4 5 6; do
        press Tab="Include number L$box text." ctrl+Left=00 ctrl+Right=00
        check "word moves in Include number L$box" "Include number L$box"
    done
    press Return
    check "a selection with L1 included" "050." "  07-" "R125.00."
    # The budget 25 buys 10; a run of 10.
    press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab="Budget in R text."
    check "back to the budget" "Budget in R text."
    press ctrl+a="entire document selected" type:25
    check "the budget 25" "I can get 10 selection/s."
    press shift+Tab shift+Tab shift+Tab shift+Tab Down="Randomly select."
    check "the multi-selection option" "Randomly select." "10 selection/s."
    press Return="OK push button."
    check "a run of 10" "Lotto sellected 10 sets for you."
    absent "a run of 10" "notification"
    press Return="Randomly select."
    check "the run of 10's end" "060." "R150.00."
fi

finish

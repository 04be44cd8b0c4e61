#!/usr/bin/env bash
# test.sh: installs what is missing, builds, and runs every test: the suite; the suite again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking on); a clang Release
# build; each fuzz target for a short fixed time, each benchmark once, and the program and its
# tests built for Windows and run under wine, and the Windows installer installed, started and
# uninstalled there. Debian's own flags are the source package's, which is built and tested in a
# clean chroot among the tests that change the machine. Ends with
# "summary: N passed, N failed, N skipped", also when something fails, and
# exits non-zero then.
#
# Under CI (CI=true) it also runs the tests that change the machine (ctest label "system"):
# QUORELLE_SYSTEM_TESTS=1 does the same anywhere.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
skipped=0
if [ "${CI:-}" = true ]; then
    export QUORELLE_SYSTEM_TESTS=1
fi

# Each step's heading carries the time since the start, to see where the time goes.
stage() {
    echo "== [$((SECONDS / 60))m$((SECONDS % 60))s] $*"
}

finish() {
    echo "test.sh took $((SECONDS / 60))m$((SECONDS % 60))s"
    echo "summary: $passed passed, $failed failed, $skipped skipped"
    if [ "$failed" -gt 0 ]; then
        exit 1
    fi
    exit 0
}

# A build or check that is not a CTest suite counts as one test.
step_failed() {
    echo "FAILED: $*"
    failed=$((failed + 1))
}

# Configures and builds one preset, with any further cache settings given; a failure counts once,
# and that preset's suite is not run. It waits for the preset's early build (prebuild, below) if
# that is under way, and makes what that left.
build() {
    local status=0
    exec 9>"$scratch/build-$1.lock"
    flock 9
    if ! cmake --preset "$1" "${@:2}" >"$scratch/configure-$1.log" 2>&1; then
        cat "$scratch/configure-$1.log"
        step_failed "configuring preset $1"
        status=1
    elif ! cmake --build --preset "$1" --parallel "$jobs"; then
        step_failed "building preset $1"
        status=1
    fi
    exec 9>&-
    return $status
}

# prebuild PRESET...: builds the presets one after the other at the lowest priority, from what the
# suites leave idle (they mostly wait: for the print server, for wine, for the build chroot), so
# that their stages find them built. Its output and its failures are the stages' own to show.
prebuild() {
    local preset
    for preset in "$@"; do
        (
            flock 9
            nice -n 19 cmake --preset "$preset" >/dev/null 2>&1 &&
                nice -n 19 cmake --build --preset "$preset" --parallel "$jobs" >/dev/null 2>&1
        ) 9>"$scratch/build-$preset.lock" || true
    done
}

# Runs one ctest preset, with as many tests at once as given (the cores by default), and adds its
# counts to the totals.
suite() {
    local status=0
    ctest --preset "$1" --parallel "${2:-$jobs}" 2>&1 | tee "$scratch/$1.log" || status=$?
    local total fails skips
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$scratch/$1.log")
    fails=$(sed -n 's/.* \([0-9]*\) tests failed out of .*/\1/p' "$scratch/$1.log")
    skips=$(grep -c '(Skipped)' "$scratch/$1.log" || true)
    if [ -z "$total" ]; then
        step_failed "ctest --preset $1 ended without its result (status $status)"
        return
    fi
    passed=$((passed + total - fails - skips))
    failed=$((failed + fails))
    skipped=$((skipped + skips))
    if [ "$status" -ne 0 ] && [ "$fails" -eq 0 ]; then
        step_failed "ctest --preset $1 ended with status $status"
    fi
}

# No build may write into the tree: what git sees now must be what it sees at the end.
tree_state() {
    git -C "$root" status --porcelain --untracked-files=all 2>/dev/null || true
}
tree_before=$(tree_state)
# Nor may a test write into the home folder: the places where wine and desktop programs would.
# A new user's home has none of them yet, which find reports as a failure: only what is there is listed.
home_state() {
    local place
    for place in "$HOME/.wine" "$HOME/.local" "$HOME/.config"; do
        if [ -e "$place" ]; then
            find "$place" -printf '%p %s %T@\n' 2>/dev/null || true
        fi
    done | sort
}
home_before=$(home_state)

stage "Set-up and the default build (RelWithDebInfo)"
if ! "$root/scripts/setup.sh" --for-tests --packages-only; then
    step_failed "scripts/setup.sh --for-tests --packages-only"
    finish
fi
# The source package's test needs a build chroot, which a new machine has yet to download: it is
# made while the program builds, at the lowest priority, from the cores the build leaves. The test
# waits for it, and says what failed where it could not.
chroot_maker=
if [ "${QUORELLE_SYSTEM_TESTS:-}" = 1 ] && [ "$(id -u)" -eq 0 ]; then
    nice -n 19 bash tests/check_source_package.sh --chroot-only >"$scratch/build-chroot.log" 2>&1 &
    chroot_maker=$!
fi
if ! "$root/scripts/setup.sh" --for-tests; then
    step_failed "scripts/setup.sh --for-tests"
    finish
fi

# The later stages' builds, made meanwhile; the Windows one where Qt for Windows is at hand.
early=(asan fuzz clang)
if QUORELLE_QT_WINDOWS=$("$root/scripts/qt-windows.sh" --installed 2>/dev/null); then
    export QUORELLE_QT_WINDOWS
    early=(asan windows fuzz clang)
fi
prebuild "${early[@]}" &
prebuilder=$!

stage "The test suite, with the benchmarks run once"
suite default

stage "scripts/run.sh starts the program and leaves nothing behind"
# Stopped as a session's end stops it (SIGTERM to its process group) once the program runs, not at
# a fixed time: on a slow machine that came while the set-up was still checking the build.
mkdir -p "$scratch/run-tmp"
run_status=0
env -u XDG_RUNTIME_DIR TMPDIR="$scratch/run-tmp" QT_QPA_PLATFORM=offscreen \
    setsid scripts/run.sh >"$scratch/run.log" 2>&1 &
runner=$!
program_seen=no
for _ in $(seq 1200); do # up to 2 min
    if pgrep -g "$runner" -f "$root/build/src/quorelle" >/dev/null; then
        program_seen=yes
        break
    fi
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
done
kill -TERM -- -"$runner" 2>/dev/null || true
wait "$runner" || run_status=$?
if [ $program_seen = no ]; then
    cat "$scratch/run.log"
    step_failed "scripts/run.sh did not start the program (it ended with status $run_status)"
elif [ -n "$(ls -A "$scratch/run-tmp")" ]; then
    step_failed "scripts/run.sh left behind: $(ls -A "$scratch/run-tmp")"
else
    echo "run.sh: started the program, which ran until stopped, and left nothing behind"
    passed=$((passed + 1))
fi

stage "A Release build of the program with clang (built, not run)"
build clang || true

stage "The test suite under AddressSanitizer and UndefinedBehaviorSanitizer (without the stress test)"
build asan && suite asan

stage "The program and its tests built for Windows, run under wine"
# Qt for Windows, from the cache outside the tree (the set-up made it there; see scripts/qt-windows.sh).
windows_built=no
if QUORELLE_QT_WINDOWS=$("$root/scripts/qt-windows.sh" --installed); then
    export QUORELLE_QT_WINDOWS
    # Most of its tests wait for wine far more than they compute: more of them at once than cores.
    build windows && windows_built=yes && suite windows $((jobs > 8 ? jobs : 8))
else
    step_failed "scripts/qt-windows.sh found no Qt for Windows: the set-up could not make one"
fi
# The wine server would linger a few seconds after the last test; stop it now.
WINEPREFIX="$root/build-windows/wine-prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true

if [ $windows_built = yes ]; then
    stage "The Windows installer installs, starts the program and uninstalls under wine"
    install_status=0
    bash tests/check_windows_install.sh build-windows || install_status=$?
    case $install_status in
        0) passed=$((passed + 1)) ;;
        77) skipped=$((skipped + 1)) ;;
        *) step_failed "tests/check_windows_install.sh build-windows" ;;
    esac
fi

stage "Fuzz targets, ${QUORELLE_FUZZ_SECONDS:=20} s each"
if build fuzz; then
    # Side by side: each is one process for its fixed time.
    declare -A fuzzing
    for target in fuzz_text fuzz_formats; do
        # New finds go to a scratch copy; the kept corpus changes only when someone merges on purpose.
        cp -r "fuzz/corpus/$target" "$scratch/$target"
        "build-fuzz/fuzz/$target" -max_total_time="$QUORELLE_FUZZ_SECONDS" -timeout=10 -print_final_stats=1 \
            "$scratch/$target" 2>"$scratch/$target.log" &
        fuzzing[$target]=$!
    done
    for target in fuzz_text fuzz_formats; do
        if wait "${fuzzing[$target]}"; then
            echo "$target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log") inputs, no finding"
            passed=$((passed + 1))
        else
            tail -n 40 "$scratch/$target.log"
            step_failed "$target found a fault"
        fi
    done
fi

# Long done by now: the source package's test waited for the one, every build stage for the other.
[ -n "$chroot_maker" ] && { wait "$chroot_maker" 2>/dev/null || true; }
wait "$prebuilder" 2>/dev/null || true

stage "The tests left the home folder as they found it"
home_after=$(home_state)
if [ "$home_after" = "$home_before" ]; then
    echo "the home folder is unchanged"
    passed=$((passed + 1))
else
    diff <(echo "$home_before") <(echo "$home_after") || true
    step_failed "the tests wrote into the home folder"
fi

stage "The builds left the tree as they found it"
tree_after=$(tree_state)
if [ "$tree_after" = "$tree_before" ]; then
    echo "the tree is unchanged"
    passed=$((passed + 1))
else
    diff <(echo "$tree_before") <(echo "$tree_after") || true
    step_failed "the builds changed the tree"
fi

finish

#!/usr/bin/env bash
# test.sh: installs what is missing, builds, and runs every test: the suite, the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking on), each fuzz target for a
# short fixed time, each benchmark once, and the plain logic's tests built for Windows and run
# under wine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --for-tests
cd "$root"
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
skipped=0

# Runs one ctest preset and adds its counts to the totals.
suite() {
    ctest --preset "$1" --parallel "$jobs" | tee "$scratch/$1.log"
    local total skips
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$scratch/$1.log")
    skips=$(grep -c '(Skipped)' "$scratch/$1.log" || true)
    passed=$((passed + total - skips))
    skipped=$((skipped + skips))
}

echo "== The test suite, with the benchmarks run once"
suite default

echo "== The test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$jobs"
suite asan

echo "== The plain logic and its tests built for Windows, run under wine"
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs"
suite windows
# The wine server would linger a few seconds after the last test; stop it now.
WINEPREFIX="$root/build-windows/wine-prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true

echo "== Fuzz targets, ${QUORELLE_FUZZ_SECONDS:=20} s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
for target in fuzz_text fuzz_formats; do
    # New finds go to a scratch copy; the kept corpus changes only when someone merges on purpose.
    cp -r "fuzz/corpus/$target" "$scratch/$target"
    if ! "build-fuzz/fuzz/$target" -max_total_time="$QUORELLE_FUZZ_SECONDS" -timeout=10 -print_final_stats=1 \
        "$scratch/$target" 2>"$scratch/$target.log"; then
        tail -n 40 "$scratch/$target.log"
        echo "summary: $passed passed, 1 failed, $skipped skipped"
        exit 1
    fi
    echo "$target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log") inputs, no finding"
    passed=$((passed + 1))
done

echo "summary: $passed passed, 0 failed, $skipped skipped"

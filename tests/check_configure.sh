#!/usr/bin/env bash
# check_configure.sh SOURCE_DIR COMPILER: configures the source in scratch folders as users and
# packagers do, without the tests (so neither Qt Test nor GoogleTest may be needed), and checks the
# build type and the compile commands that result.
set -u

source_dir=$1
compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME CXXFLAGS BUILD_TYPE WANTED UNWANTED [CMAKE_ARGS...]: configures with CXXFLAGS in the
# environment; the cache must hold BUILD_TYPE, and every compile command must contain each of
# WANTED and none of UNWANTED (both lists of flags, separated by blanks).
check() {
    local name=$1 cxxflags=$2 build_type=$3 wanted=$4 unwanted=$5
    shift 5
    local dir="$work/$name"
    if ! env -u CPPFLAGS -u LDFLAGS CXXFLAGS="$cxxflags" cmake -S "$source_dir" -B "$dir" \
        -DCMAKE_CXX_COMPILER="$compiler" -DQUORELLE_BUILD_TESTS=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON "$@" >"$dir.log" 2>&1; then
        cat "$dir.log"
        echo "FAILED: $name: cmake could not configure"
        failures=$((failures + 1))
        return
    fi
    local problems=()
    local cached
    cached=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
    [ "$cached" = "$build_type" ] || problems+=("build type \"$cached\", not \"$build_type\"")
    grep '"command"' "$dir/compile_commands.json" >"$dir.commands"
    [ -s "$dir.commands" ] || problems+=("no compile commands")
    local flag
    for flag in $wanted; do
        grep -qv -e " $flag " "$dir.commands" && problems+=("a compile command lacks $flag")
    done
    for flag in $unwanted; do
        grep -q -e " $flag " "$dir.commands" && problems+=("a compile command has $flag")
    done
    if [ ${#problems[@]} -gt 0 ]; then
        printf 'FAILED: %s: %s\n' "$name" "${problems[*]}"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

hardened="-fstack-protector-strong -D_FORTIFY_SOURCE=2"
check "no build type and no flags is an optimised, hardened Release" "" Release "-O3 -DNDEBUG -Wall $hardened" "-Werror -g"
check "a packager's flags without a build type are used as given" "-O1 -g -fstack-protector-strong" "" \
    "-O1 -g -fstack-protector-strong -Wall" "-O3 -O2 -Werror -D_FORTIFY_SOURCE=2"
check "a chosen build type stays, hardened, without fortified calls where unoptimised" "" Debug \
    "-g -Wall -fstack-protector-strong" "-O3 -Werror -D_FORTIFY_SOURCE=2" -DCMAKE_BUILD_TYPE=Debug
check "an optimised build type with debug information is hardened" "" RelWithDebInfo "-O2 -g $hardened" "-Werror" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
check "warnings are errors when asked for" "" Release "-O3 -Werror" "" -DQUORELLE_WERROR=ON

[ $failures -eq 0 ] || exit 1

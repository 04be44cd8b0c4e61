#!/usr/bin/env bash
# qt-windows.sh: provides Qt 6.4.2 (qtbase) built for 64-bit Windows with Debian's mingw-w64, for
# the windows preset, and prints its prefix (the folder to give as CMAKE_PREFIX_PATH).
#
# It lives in a cache folder outside the tree, ${XDG_CACHE_HOME:-~/.cache}/quorelle/, and is made
# once: unpacked from a prebuilt archive where one is at hand beside the project or the checkout it
# was cloned from (../shared/toolchains/qt-windows/, checked against its known sha256 first),
# otherwise built from Debian's qt6-base source package (needs root or sudo for apt-get; about
# 5 min on 10 cores, 20-25 on 2). Only the prefix goes to standard output; what it does goes to standard error, and so does the
# apt source it adds for Debian's source packages where the machine has none.
#
# qt-windows.sh --installed: only prints the prefix of the one already made, and fails where there
# is none; it changes nothing on the machine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
version=6.4.2
source_version=6.4.2+dfsg-10
archive_name=toolchains/qt-windows/qt-$version-mingw-w64.tar.xz
# Beside the project's root; from a linked worktree, beside its main checkout's root; from a clone
# of a checkout on this machine, beside that checkout.
archive=$root/../shared/$archive_name
main_root=$(cd "$root" && cd "$(git rev-parse --git-common-dir 2>/dev/null || echo .)/.." 2>/dev/null && pwd || echo "$root")
origin=$(git -C "$root" remote get-url origin 2>/dev/null || true)
for place in "$main_root" "$origin"; do
    if [ ! -f "$archive" ] && [ -n "$place" ] && [ -d "$place" ] && [ -f "$place/../shared/$archive_name" ]; then
        archive=$(cd "$place/.." && pwd)/shared/$archive_name
    fi
done
archive_sha256=944dae4abeafdb0a70a49e00bbf042deec53778b6536e3412285cec04661705b
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorelle
prefix=$cache/qt-$version-mingw-w64
jobs=${QUORELLE_QT_JOBS:-$(nproc)}

say() {
    echo "qt-windows.sh: $*" >&2
}

# A finished prefix carries a marker, written last, so an interrupted run is never taken for one.
if [ -f "$prefix/.complete" ] && [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --installed ]; then
    say "no Qt for Windows in $prefix yet: scripts/setup.sh --for-tests makes it"
    exit 1
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/qt-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT

usable_archive=no
if [ -f "$archive" ]; then
    if echo "$archive_sha256  $archive" | sha256sum --check --status; then
        usable_archive=yes
    else
        say "$archive is not the expected one (sha256 $archive_sha256): not used"
    fi
fi

if [ $usable_archive = yes ]; then
    say "unpacking $archive"
    tar -C "$work" -xJf "$archive"
    built=$work/qt-win
else
    say "no usable prebuilt archive at $archive: building Qt $version for Windows from Debian's source"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils \
        >&2
    if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version"; then
        say "adding Debian 12's source packages to apt's sources"
        "${as_root[@]}" tee /etc/apt/sources.list.d/quorelle-qt-windows-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        "${as_root[@]}" apt-get update -qq >&2
    fi
    (cd "$work" && { apt-get source --download-only "qt6-base=$source_version" ||
        apt-get source --download-only qt6-base; } >&2)
    orig=$(ls "$work"/qt6-base_"$version"*.orig.tar.xz)
    tar -C "$work" -xJf "$orig"
    cat >"$work/toolchain.cmake" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-ar CACHE FILEPATH "")
set(CMAKE_RANLIB x86_64-w64-mingw32-ranlib CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
    built=$work/qt-win
    # Only the modules the program needs; every library Qt bundles is built in, so nothing of the
    # host's (nor its pkg-config) leaks into a Windows build. Tablet events off: the +dfsg source
    # and mingw-w64 have no wintab.h. direct2d stays on: without it the windows platform plugin
    # does not link, as it still calls the DirectWrite font database that only direct2d brings in.
    # Moc, rcc and uic are the host's.
    say "configuring (log: $work/build/configure.log while it runs)"
    mkdir "$work/build"
    (cd "$work/build" && PKG_CONFIG_LIBDIR=/nonexistent PKG_CONFIG_PATH='' cmake -G Ninja \
        "$work/qtbase-everywhere-src-$version" \
        -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$built" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
        -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON \
        -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF >configure.log 2>&1) ||
        { tail -n 40 "$work/build/configure.log" >&2; exit 1; }
    say "building with $jobs jobs"
    (cd "$work/build" && ninja -j"$jobs" >build.log 2>&1) ||
        { grep -E -A5 'FAILED|error:' "$work/build/build.log" | head -n 60 >&2; exit 1; }
    (cd "$work/build" && ninja install >/dev/null)
fi

# Qt's installed CMake files find everything relative to themselves, so the prefix can move.
rm -rf "$prefix"
mv "$built" "$prefix"
touch "$prefix/.complete"
say "Qt for Windows is in $prefix"
echo "$prefix"

#!/usr/bin/env bash
# setup.sh [--for-tests [--packages-only]]: installs the Debian packages that are missing, then
# configures and builds Quorelle in build/ (with --packages-only it stops after installing). Safe to
# run again: it installs nothing twice and rebuilds only what changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The design's faces (Liberation Sans stands in for Arial and MS Sans Serif), and a sans-serif for
# what the system draws in its own face, which fontconfig would otherwise take from Liberation Mono.
packages=(cmake g++ make qt6-base-dev libcups2-dev fonts-liberation2 fonts-dejavu-core libgtest-dev)
if [ "${1:-}" = "--for-tests" ]; then
    # A real X server, its window lister and a window manager, for the checks under X; a print
    # system with a PDF printer and a PDF reader, for printing end to end.
    # Google Benchmark for the benchmarks, which CI builds and runs once; clang with libFuzzer for
    # the fuzz targets.
    packages+=(xvfb xauth x11-utils openbox cups printer-driver-cups-pdf poppler-utils libbenchmark-dev clang
               libclang-rt-14-dev)
    # A session bus with an accessibility bus, where Qt's bridge to screen readers is active.
    packages+=(dbus-daemon dbus-bin at-spi2-core)
    # The Orca screen reader, a speech server for it to speak through and real key presses, for a
    # walk through the window under a real screen reader.
    packages+=(orca speech-dispatcher xdotool)
    # A Wayland compositor and Qt's platform for it, for the checks on native Wayland.
    packages+=(weston qt6-wayland)
    # The validators of the installed desktop entry and metadata, what builds the package (and
    # gives Debian's build flags), and the checkers of the package and of its program's hardening.
    packages+=(desktop-file-utils appstream dpkg-dev lintian devscripts)
    # A clean Debian build environment, in which the source package is built and tested.
    packages+=(mmdebstrap)
    # The Windows cross-build of the program (against the Qt for Windows of scripts/qt-windows.sh):
    # the mingw-w64 compiler, GoogleTest's sources to build for it, and wine to run its tests;
    # NSIS, which makes the Windows installer; icoutils, which reads the program's version resource.
    packages+=(g++-mingw-w64-x86-64 googletest wine64 nsis icoutils)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    log=$(mktemp)
    if ! { "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
        tail -n 40 "$log"
        rm -f "$log"
        echo "Installing the packages failed." >&2
        exit 1
    fi
    rm -f "$log"
fi

if [ "${2:-}" = "--packages-only" ]; then
    exit 0
fi

# Qt for Windows, for the Windows build of the tests: made once, in the cache outside the tree.
if [ "${1:-}" = "--for-tests" ]; then
    "$root/scripts/qt-windows.sh" >/dev/null || echo "setup.sh: no Qt for Windows could be made" >&2
fi

cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"

#!/usr/bin/env bash
# check_install.sh BUILD_DIR: as root on a machine without Quorelle, builds the Debian package,
# installs it, starts the installed program once offscreen and removes the package again. It changes
# the machine, so it runs only when QUORELLE_SYSTEM_TESTS=1 asks for it.
set -u

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAILED: $*"
    exit 1
}

if [ "${QUORELLE_SYSTEM_TESTS:-}" != 1 ]; then
    echo "installs a package on this machine, so it runs only with QUORELLE_SYSTEM_TESTS=1: skipped"
    exit 77
fi
if [ "$(id -u)" -ne 0 ] || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "installing the package needs root and dpkg-dev: skipped"
    exit 77
fi
if dpkg-query -W -f='${Status}' quorelle 2>/dev/null | grep -q 'install ok installed'; then
    echo "Quorelle is installed on this machine already, and this check does not replace it: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
package=$(ls "$work"/package/quorelle_*.deb)
dpkg -i "$package" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; dpkg -r quorelle >/dev/null 2>&1; fail "dpkg -i"; }
bash "$here/start_smoke.sh" /usr/bin/quorelle offscreen
started=$?
dpkg -r quorelle >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "dpkg -r"; }
[ ! -e /usr/bin/quorelle ] || fail "the package left /usr/bin/quorelle behind"
[ $started -eq 0 ] || fail "the installed program did not start quietly"
echo "$(basename "$package") installed, started and removed"

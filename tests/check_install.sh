#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs the build into a scratch root and validates what lands
# there; then, as root on a machine without Quorelle, builds the Debian package, installs it,
# starts the installed program once offscreen and removes the package again.
set -u

build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
root=$work/root/usr
for file in bin/quorelle share/applications/org.example.Quorelle.desktop \
    share/metainfo/org.example.Quorelle.metainfo.xml share/icons/hicolor/scalable/apps/org.example.Quorelle.svg \
    share/icons/hicolor/16x16/apps/org.example.Quorelle.png share/icons/hicolor/256x256/apps/org.example.Quorelle.png; do
    [ -e "$root/$file" ] || fail "not installed: $file"
done
desktop-file-validate "$root/share/applications/org.example.Quorelle.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/org.example.Quorelle.metainfo.xml" || fail "appstreamcli validate"
echo "installed files are complete and valid"

if [ "$(id -u)" -ne 0 ] || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "installing the package needs root and dpkg-dev: skipped"
    exit 77
fi
if dpkg-query -W -f='${Status}' quorelle 2>/dev/null | grep -q 'install ok installed'; then
    echo "Quorelle is installed on this machine already, and this check does not replace it: skipped"
    exit 77
fi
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

#!/usr/bin/env bash
# check_package.sh BUILD_DIR: installs the build into a scratch root and validates what lands there,
# then builds the Debian package into a scratch folder and checks it as a distribution would:
# lintian reports no error and no warning, the program is stripped and has no RUNPATH, and the
# package's fields and files are the ones a user's system needs. Changes nothing on this machine.
set -u

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# The validators are no build's tools: without them the check cannot be made, and says which.
for tool in desktop-file-validate appstreamcli; do
    if ! command -v $tool >/dev/null; then
        echo "$tool is not installed, and validating the installed files needs it: skipped"
        exit 77
    fi
done

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
root=$work/root/usr
for file in bin/quorelle share/applications/org.example.Quorelle.desktop \
    share/metainfo/org.example.Quorelle.metainfo.xml share/icons/hicolor/scalable/apps/org.example.Quorelle.svg \
    share/icons/hicolor/16x16/apps/org.example.Quorelle.png share/icons/hicolor/256x256/apps/org.example.Quorelle.png \
    share/man/man1/quorelle.1.gz share/doc/quorelle/copyright share/doc/quorelle/changelog.gz; do
    [ -e "$root/$file" ] || fail "not installed: $file"
done
desktop-file-validate "$root/share/applications/org.example.Quorelle.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/org.example.Quorelle.metainfo.xml" || fail "appstreamcli validate"
echo "installed files are complete and valid"

for tool in dpkg-shlibdeps lintian readelf; do
    if ! command -v $tool >/dev/null; then
        echo "$tool is not installed, and checking the package needs it: skipped"
        exit 77
    fi
done
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
package=$(ls "$work"/package/quorelle_*.deb)
dpkg-deb -x "$package" "$work/unpacked" || fail "dpkg-deb -x"
program=$work/unpacked/usr/bin/quorelle

# An unstripped or RUNPATH-carrying program, or lazy binding, would each be a finding of its own.
readelf -S "$program" | grep -q '\.symtab' && fail "the packaged program is not stripped"
readelf -d "$program" | grep -qE 'RUNPATH|RPATH' && fail "the packaged program has a RUNPATH: $(readelf -d "$program" | grep -E 'RUNPATH|RPATH')"
readelf -d "$program" | grep -q 'BIND_NOW' || fail "the packaged program is not linked with -z now"

# Hardened as a distribution's programs are; fortified calls may be missing only where every call
# the program makes is one the compiler cannot check. A sanitizer's build is not one to ship.
if grep -q '^CMAKE_CXX_FLAGS:[A-Z]*=.*-fsanitize' "$build/CMakeCache.txt"; then
    echo "a sanitizer's build: its hardening is not checked"
elif ! command -v hardening-check >/dev/null; then
    echo "hardening-check is not installed, and checking the program's hardening needs it: skipped"
    exit 77
else
    hardening=$(hardening-check --nocfprotection "$program" 2>&1)
    for feature in "Position Independent Executable: yes" "Stack protected: yes" "Read-only relocations: yes" \
        "Immediate binding: yes"; do
        grep -qF "$feature" <<<"$hardening" || fail "the packaged program is not hardened (wanted \"$feature\"): $hardening"
    done
    grep -qE "Fortify Source functions: (yes|no, only unprotected functions found)" <<<"$hardening" ||
        fail "the packaged program calls unfortified functions that could be fortified: $hardening"
fi

# libcups is loaded by name, so the package must ask for a version that has every call the program
# resolves in it: the newest of their versions in the library's symbols file.
calls=$(sed -n 's/.*resolve(library, found\.[A-Za-z]*, "\([A-Za-z0-9_]*\)");.*/\1/p' \
    "$(dirname "$0")/../src/gui/printing/CupsCalls.cpp")
symbols=$(ls /var/lib/dpkg/info/libcups2*.symbols 2>/dev/null | head -n 1)
if [ -n "$calls" ] && [ -n "$symbols" ]; then
    floor=0
    for call in $calls; do
        since=$(sed -n "s/^ $call@Base \([^ ]*\).*/\1/p" "$symbols")
        [ -n "$since" ] || fail "libcups2's symbols file does not name $call"
        dpkg --compare-versions "$since" gt "$floor" && floor=$since
    done
    depends=$(dpkg-deb -f "$package" Depends)
    [[ ", $depends," == *", libcups2 (>= $floor),"* ]] ||
        fail "the package should depend on libcups2 (>= $floor), for ${calls//$'\n'/ } (Depends: $depends)"
fi

recommends=$(dpkg-deb -f "$package" Recommends)
for wanted in qt6-wayland xdg-utils; do
    [[ ",$recommends," =~ ,\ ?$wanted[\ ,] ]] || fail "the package does not recommend $wanted (Recommends: $recommends)"
done
version=$(dpkg-deb -f "$package" Version)
zcat "$work/unpacked/usr/share/doc/quorelle/changelog.gz" >"$work/changelog"
newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, the package is $version"

# Information-level findings are reported, not judged: the help text's spelling, for one, is given.
LC_ALL=C.UTF-8 lintian --pedantic --display-info --tag-display-limit 0 "$package" >"$work/lintian.log" 2>&1
sed -i '/running with root privileges is not recommended/d' "$work/lintian.log"
cat "$work/lintian.log"
grep -qE '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings on $(basename "$package")"
echo "$(basename "$package") is complete and lintian-clean"

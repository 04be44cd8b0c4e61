#!/usr/bin/env bash
# check_source_package.sh BUILD_DIR [TREE]: builds the Debian packages from debian/ as Debian's
# build machines do: git's TREE (HEAD unless given) is archived into a clean Debian 12 build chroot
# made by mmdebstrap with debian/control's Build-Depends and nothing else, and `dpkg-buildpackage
# -us -uc` runs there, tests included, as a user without root and without a network. The tests must
# run, and each one skipped must say why. Then: the package depends on libcups2 from the version
# that has every symbol the program asks it for; the program is hardened; lintian --pedantic on the
# source and binary packages reports no error, no warning and no pedantic finding (information is
# printed); and a second build of the same tree, in another folder and chroot, with the same
# SOURCE_DATE_EPOCH and without the tests (DEB_BUILD_OPTIONS=nocheck), gives byte-identical
# packages. Before all that, debian/copyright must be
# what packaging/debian/copyright.in (the CPack package's) makes with the default addresses.
#
# The chroot is kept as a tarball in ${XDG_CACHE_HOME:-~/.cache}/quorelle/, named after its package
# list, so only the first run (or one after Build-Depends changed) fetches packages. Everything
# else is written under BUILD_DIR: the builds' logs, lintian's and the first build's packages stay
# in BUILD_DIR/source-package/. Needs root (to make and enter the chroot) and
# QUORELLE_SYSTEM_TESTS=1; exits 77 (skipped), saying why, where that or a tool is missing, or where
# Debian's mirror cannot be reached for a chroot not yet in the cache.
set -u

skip() {
    echo "$*: skipped"
    exit 77
}
fail() {
    echo "FAILED: $*"
    exit 1
}
stage() {
    echo "== [${SECONDS}s] $*"
}

# --chroot-only: only makes the build chroot where the cache has none yet, so that the test finds
# it made; it downloads more than it computes, so it can run while something else builds.
chroot_only=no
if [ "${1:-}" = --chroot-only ]; then
    chroot_only=yes
    scratch_build=$(mktemp -d)
    trap 'rm -rf "$scratch_build"' EXIT
    set -- "$scratch_build"
fi
[ $# -ge 1 ] || fail "usage: $0 BUILD_DIR [TREE], or $0 --chroot-only"
build_dir=$(cd "$1" && pwd) || fail "no build folder $1"
tree=${2:-HEAD}
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

[ "${QUORELLE_SYSTEM_TESTS:-}" = 1 ] ||
    skip "it runs as root and keeps a build chroot in the cache, so it runs only with QUORELLE_SYSTEM_TESTS=1"
[ "$(id -u)" -eq 0 ] || skip "making a build chroot and entering it needs root"
for tool in mmdebstrap lintian hardening-check git unshare setpriv flock dpkg-parsechangelog; do
    command -v $tool >/dev/null || skip "$tool is not installed, and building the packages in a clean chroot needs it"
done
# Fixed once: both builds and every check read the same tree, however the branch moves meanwhile.
tree=$(git -C "$source_dir" rev-parse --verify --quiet "$tree^{tree}" 2>/dev/null) ||
    skip "$source_dir is not a git checkout with $tree, which is what is built"

# What the tree says: the version, the date the packages are stamped with, and the Build-Depends,
# each reduced to its package's name (the first of alternatives, without versions, architectures or
# build profiles: the chroot has them all, since the tests run).
changelog=$(git -C "$source_dir" show "$tree:debian/changelog") || fail "the tree has no debian/changelog"
control=$(git -C "$source_dir" show "$tree:debian/control") || fail "the tree has no debian/control"
version=$(dpkg-parsechangelog -l - -S Version <<<"$changelog")
epoch=$(dpkg-parsechangelog -l - -S Timestamp <<<"$changelog")
build_depends=$(awk '
    /^[^ \t]/ { field = tolower($0); sub(/:.*/, "", field) }
    field == "build-depends" { line = $0; if (/^[^ \t]/) sub(/^[^:]*:/, "", line); printf "%s ", line }
    /^$/ { exit }' <<<"$control" |
    tr ',' '\n' | sed -e 's/|.*//' -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' -e 's/[[:space:]]//g' |
    grep -v '^$' | sort -u | paste -sd, -)
[ -n "$build_depends" ] || fail "debian/control names no Build-Depends"
echo "quorelle $version, Build-Depends: $build_depends"

# The CPack package's copyright file is made from packaging/debian/copyright.in with the build's
# addresses; with the defaults, the Maintainer's and the Homepage, it must be debian/copyright.
mail=$(sed -n 's/^Maintainer: .*<\(.*\)>$/\1/p' <<<"$control")
homepage=$(sed -n 's/^Homepage: //p' <<<"$control")
if ! diff <(git -C "$source_dir" show "$tree:packaging/debian/copyright.in" |
    sed -e "s|@QUORELLE_CONTACT_MAIL@|$mail|g" -e "s|@QUORELLE_HELP_WEBSITE@|$homepage|g") \
    <(git -C "$source_dir" show "$tree:debian/copyright"); then
    fail "debian/copyright and packaging/debian/copyright.in differ (above: < the CPack package's, > debian/'s)"
fi

# The chroot, made once for each package list.
suite=bookworm
arch=$(dpkg --print-architecture)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorelle
mkdir -p "$cache" || fail "cannot make the cache folder $cache"
ext=tar
command -v zstd >/dev/null && ext=tar.zst
key=$(printf '%s %s buildd %s' "$suite" "$arch" "$build_depends" | sha256sum | cut -c1-16)
chroot_tarball=$cache/build-chroot-$suite-$arch-$key.$ext

work=$(mktemp -d -p "$build_dir" source-package.XXXXXX) || fail "cannot make a scratch folder in $build_dir"
trap 'rm -rf "$work" ${scratch_build:+"$scratch_build"}' EXIT
# The builds' logs and the first build's packages stay in the build folder.
logs=$build_dir/source-package
rm -rf "$logs" && mkdir -p "$logs" || fail "cannot make $logs"

exec 9>"$cache/build-chroot.lock"
flock 9
if [ -s "$chroot_tarball" ]; then
    stage "Using the build chroot $chroot_tarball"
else
    stage "Making the build chroot (mmdebstrap --variant=buildd $suite)"
    partial=$(mktemp -p "$cache" build-chroot.XXXXXX) && rm -f "$partial"
    partial=$partial.$ext
    if ! TMPDIR=$work mmdebstrap --variant=buildd --include="$build_depends" "$suite" "$partial" \
        >"$work/mmdebstrap.log" 2>&1; then
        rm -f "$partial"
        tail -n 30 "$work/mmdebstrap.log"
        grep -qE 'Failed to fetch|Could not resolve|Temporary failure resolving|Could not connect|Unable to connect' \
            "$work/mmdebstrap.log" && skip "Debian's mirror cannot be reached, and the build chroot is not in the cache"
        fail "mmdebstrap could not make the build chroot (is every Build-Depends a $suite package?)"
    fi
    # Chroots of earlier package lists are of no more use.
    rm -f "$cache"/build-chroot-$suite-$arch-*.tar "$cache"/build-chroot-$suite-$arch-*.tar.zst
    mv "$partial" "$chroot_tarball" || fail "cannot keep the build chroot in $cache"
fi
flock -u 9
if [ $chroot_only = yes ]; then
    echo "the build chroot is $chroot_tarball"
    exit 0
fi

# build NAME FOLDER [OPTIONS]: unpacks a chroot of its own and builds the tree in
# FOLDER/quorelle-VERSION there, as the user "builder", without a network, in namespaces of its own
# (its own /proc, and nothing it mounts is seen outside), with DEB_BUILD_OPTIONS OPTIONS besides
# the parallel jobs. Its results land in $work/NAME.
build() {
    local name=$1 folder=$2 options=${3:-}
    local root=$work/$name-root
    mkdir -p "$root" "$work/$name"
    tar -xf "$chroot_tarball" -C "$root" || fail "cannot unpack the build chroot"
    echo "builder:x:2000:2000:builder:$folder:/bin/sh" >>"$root/etc/passwd"
    echo "builder:x:2000:" >>"$root/etc/group"
    mkdir -p "$root$folder"
    git -C "$source_dir" archive --prefix="quorelle-$version/" "$tree" | tar -x -C "$root$folder" ||
        fail "cannot archive $tree into the chroot"
    chown -R 2000:2000 "$root$folder"
    local status=0
    unshare --net --mount --pid --fork --kill-child --mount-proc="$root/proc" \
        bash -c 'mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$1/dev/shm" &&
            exec chroot "$1" setpriv --reuid=2000 --regid=2000 --clear-groups --no-new-privs \
                env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin HOME="$2" USER=builder LOGNAME=builder LANG=C.UTF-8 \
                    SOURCE_DATE_EPOCH="$3" DEB_BUILD_OPTIONS="parallel=$4$6" \
                    sh -c "cd \"\$0\" && dpkg-buildpackage -us -uc" "$2/quorelle-$5"' \
        bash "$root" "$folder" "$epoch" "$(nproc)" "$version" "${options:+ $options}" >"$logs/$name.log" 2>&1 ||
        status=$?
    if [ $status -ne 0 ]; then
        # CTest runs verbosely there: each failed test's own output is the lines it numbered.
        local number
        for number in $(sed -n '/^The following tests FAILED:/,/^Errors while running CTest/s/^[[:space:]]*\([0-9]*\) - .*/\1/p' \
            "$logs/$name.log"); do
            echo "-- output of test $number:"
            grep "^$number: " "$logs/$name.log" | tail -n 100
        done
        tail -n 60 "$logs/$name.log"
        fail "dpkg-buildpackage in the clean chroot ended with status $status (the whole log is $logs/$name.log)"
    fi
    mv "$root$folder"/quorelle_* "$root$folder"/quorelle-dbgsym_* "$work/$name/" || fail "the build left no packages"
    cat "$root"/var/lib/dpkg/info/libcups2:*.symbols >"$work/libcups2.symbols" 2>/dev/null ||
        fail "the build chroot has no symbols file of libcups2"
    rm -rf "$root"
}

stage "Building the packages in a clean chroot"
build first /build/quorelle
# The tests ran, and each one skipped said why: what it needs that a build machine lacks.
ran=$(sed -n 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\).*/\1/p' "$logs/first.log")
[ -n "$ran" ] && [ "$ran" -gt 0 ] || fail "the package build ran no tests"
skipped=0
while read -r number name; do
    reason=$(grep "^$number: " "$logs/first.log" | tail -n 1 | sed "s/^$number: //")
    [[ $reason == *skipped* ]] || fail "$name skipped in the package build without saying why"
    echo "  skipped: $name: $reason"
    skipped=$((skipped + 1))
done < <(sed -n '/^The following tests did not run:/,/^$/s/^[[:space:]]*\([0-9]*\) - \([^ ]*\) (Skipped)$/\1 \2/p' \
    "$logs/first.log")
[ "$skipped" -lt "$ran" ] || fail "the package build skipped every test"
echo "the package build ran $ran tests, $((ran - skipped)) of them passed and $skipped skipped"
cd "$work/first" || fail "no results"
ls -l

deb=$(ls quorelle_"$version"_*.deb)
[ -f "$deb" ] || fail "no binary package"
ls quorelle-dbgsym_"$version"_*.deb >/dev/null 2>&1 || fail "no debug symbols package"

# Debian's flags (-O2, fortified, -Werror=format-security) are this build's alone: with them, the
# compilers warn of nothing either.
if grep -E '^[^ :]+:[0-9]+:([0-9]+:)? (warning|error): ' "$logs/first.log" | head -n 20 | grep .; then
    fail "the compiler warned in the package build (the whole log is $logs/first.log)"
fi

stage "Checking the package's relations"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for wanted in fonts-liberation2 libqt6widgets6; do
    [[ ", $depends," == *", $wanted"[\ ,]* ]] || fail "the package does not depend on $wanted"
done
for wanted in qt6-wayland xdg-utils; do
    [[ ", $recommends," == *", $wanted,"* ]] || fail "the package does not recommend $wanted"
done
# libcups2 is loaded at the first Print, so no tool sees it: the floor must be the newest of the
# versions that the library's symbols file gives for the symbols the program resolves.
mapfile -t resolved < <(git -C "$source_dir" show "$tree:src/gui/printing/CupsCalls.cpp" |
    grep -oE 'resolve\(library, [^,]+, "[A-Za-z0-9_]+"\)' | sed 's/.*"\(.*\)")/\1/')
[ ${#resolved[@]} -gt 0 ] || fail "no libcups2 symbols found in src/gui/printing/CupsCalls.cpp"
floor=0
for symbol in "${resolved[@]}"; do
    since=$(awk -v s="$symbol" '$1 ~ "^" s "@" { print $2; exit }' "$work/libcups2.symbols")
    [ -n "$since" ] || fail "libcups2 in $suite has no symbol $symbol, which the program asks it for"
    dpkg --compare-versions "$since" gt "$floor" && floor=$since
done
echo "the program resolves ${#resolved[@]} libcups2 symbols, the newest from version $floor"
[[ ", $depends," == *", libcups2 (>= $floor),"* ]] ||
    fail "the package should depend on libcups2 (>= $floor), its Depends are: $depends"

stage "The packaged program's hardening"
dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb -x $deb"
hardening=$(hardening-check --nocfprotection "$work/unpacked/usr/bin/quorelle" 2>&1)
echo "$hardening"
for feature in "Position Independent Executable: yes" "Stack protected: yes" "Read-only relocations: yes" \
    "Immediate binding: yes"; do
    grep -qF "$feature" <<<"$hardening" || fail "the packaged program is not hardened (wanted \"$feature\")"
done
grep -qE "Fortify Source functions: (yes|no, only unprotected functions found)" <<<"$hardening" ||
    fail "the packaged program calls unfortified functions that could be fortified"
# Where the program calls no function the compiler can check, only the compile commands show it.
grep -qE ' -D_FORTIFY_SOURCE=2 .* -o CMakeFiles/quorelle\.dir/main\.cpp\.o -c ' "$logs/first.log" ||
    fail "the program's main.cpp was not compiled with -D_FORTIFY_SOURCE=2"

stage "lintian --pedantic on the source and binary packages"
changes=$(ls quorelle_"$version"_*.changes)
LC_ALL=C.UTF-8 lintian --pedantic --display-info --tag-display-limit 0 "$changes" >"$logs/lintian.log" 2>&1
sed -i '/running with root privileges is not recommended/d' "$logs/lintian.log"
cat "$logs/lintian.log"
grep -qE '^[EWP]: ' "$logs/lintian.log" && fail "lintian reports errors, warnings or pedantic findings"
echo "lintian: no error, warning or pedantic finding on $(ls ./*.dsc ./*.deb | xargs -n1 basename | paste -sd' ')"

# Without its tests, as a build machine may build it: the tests ran once, and building them must
# not change what is packaged either.
stage "A second build of the same tree in another folder, without the tests, to compare"
cd "$work" || fail "no scratch folder"
build second /build/elsewhere nocheck
different=0
for package in "$work"/first/*.deb; do
    other=$work/second/$(basename "$package")
    if [ ! -f "$other" ]; then
        echo "the second build made no $(basename "$package")"
        different=1
    elif ! cmp -s "$package" "$other"; then
        echo "$(basename "$package") differs between the two builds:"
        diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$other") | head -20
        diff <(dpkg-deb -I "$package" md5sums) <(dpkg-deb -I "$other" md5sums) | head -20
        different=1
    fi
done
[ $different -eq 0 ] || fail "two builds of the same tree with the same SOURCE_DATE_EPOCH differ"
echo "the two builds gave byte-identical packages: $(cd "$work/first" && sha256sum ./*.deb | sed 's| \./| |')"
mv "$work/first" "$logs/packages" || fail "cannot keep the packages in $logs"
echo "built, tested, lintian-clean and reproducible in ${SECONDS}s: the packages are in $logs/packages"

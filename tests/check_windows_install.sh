#!/usr/bin/env bash
# check_windows_install.sh BUILD_DIR: makes the installer of a Windows build of the program (cpack),
# installs it silently under wine into a private prefix as a user without administrator rights
# would, starts the installed program on the windows platform on a private Xvfb server, ends it
# by File > Exit with real key presses, and uninstalls it silently: nothing of it may be left in
# the prefix (its folder, its Start-menu entry, its uninstall key). Exits 77 (skipped) where the
# build is not one of the whole program for Windows, or wine, NSIS, Xvfb or xdotool is missing.
set -u

build=$(cd "$1" && pwd)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
fail() {
    echo "FAILED: $*"
    exit 1
}
skip() {
    echo "$*: skipped"
    exit 77
}

cache() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a build folder"
[ "$(cache QUORELLE_CORE_ONLY)" != ON ] || skip "$build builds the plain logic only, not the program"
grep -q 'CPACK_SYSTEM_NAME "win64"' "$build/CPackConfig.cmake" 2>/dev/null || skip "$build is not a build for Windows"
for tool in "$wine" "$wineserver"; do
    [ -x "$tool" ] || skip "wine is not installed"
done
for tool in makensis Xvfb xdotool; do
    command -v $tool >/dev/null || skip "$tool is not installed"
done
version=$(cache CMAKE_PROJECT_VERSION)
objdump=$(cache CMAKE_OBJDUMP)

# Where wine's menu builder writes a desktop's menu entries, folders and icons: the check leaves
# them as it found them.
home_places=("$HOME/.local/share/applications" "$HOME/.config/menus" "$HOME/.local/share/icons"
    "$HOME/.local/share/desktop-directories" "$HOME/.local/share/mime")
home_state() {
    find "${home_places[@]}" -printf '%p %s %T@\n' 2>/dev/null | sort
}
home_before=$(home_state)

work=$(mktemp -d)
program=
xvfb=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack -G NSIS"; }
installer=$(ls "$work"/package/quorelle-"$version"-win64.exe 2>/dev/null) ||
    fail "cpack made no quorelle-$version-win64.exe: $(ls "$work/package")"
# Debian's wine runs 64-bit programs only; Windows starts the installer for anyone, unelevated.
"$objdump" -f "$installer" | grep -q 'file format pei-x86-64' || fail "the installer is not a 64-bit program"
grep -aq 'level="asInvoker"' "$installer" || fail "the installer asks for administrator rights"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(cat "$work/display")"
# A fresh prefix, without the offers to install wine's .NET and HTML engines, and without wine's
# menu builder, which would copy the Start-menu entry into the real home folder's desktop menus.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "wineboot"; }
"$wineserver" -w

"$wine" "$installer" /S >"$work/install.log" 2>&1 || { status=$?; cat "$work/install.log"; fail "the installer ended with $status"; }
"$wineserver" -w
user_dir=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Quorelle 2>/dev/null | head -n 1)
[ -n "$user_dir" ] || fail "nothing installed in the user's programs folder"
profile=${user_dir%/AppData/Local/Programs/Quorelle}
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quorelle.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorelle'
for file in quorelle.exe Uninstall.exe platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    fonts/LiberationSans-Regular.ttf fonts/LiberationSans-Bold.ttf licences/Qt-NOTICE.txt \
    licences/LGPL-3.txt; do
    [ -f "$user_dir/$file" ] || fail "the installation lacks $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
# Explorer's Details read the program's version resource.
if command -v wrestool >/dev/null; then
    # Its strings are UTF-16: without their zero bytes, each key runs into its value.
    resource=$(wrestool -x --raw --type=16 "$user_dir/quorelle.exe" 2>/dev/null | tr -d '\0')
    for wanted in "FileVersion$version" "ProductVersion$(cut -d. -f1,2,4 <<<"$version")" "ProductNameQuorelle" \
        "CompanyNameQuorelle Works" "LegalCopyright"; do
        grep -aqF "$wanted" <<<"$resource" || fail "quorelle.exe has no version resource with $wanted"
    done
else
    echo "wrestool is not installed: the version resource is not checked"
fi
grep -aqi 'quorelle.exe' "$shortcut" || fail "the Start-menu entry does not start quorelle.exe"
"$wine" reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "REG_SZ *$version" ||
    fail "the uninstall key does not give version $version"

# Every DLL that an installed program or plugin imports is installed beside it or is the system's
# (API sets are names the system's loader resolves, not files).
system32="$WINEPREFIX/drive_c/windows/system32"
while IFS= read -r binary; do
    for dll in $("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | grep -iv '^api-ms-win-'); do
        if [ -z "$(find "$user_dir" -maxdepth 1 -iname "$dll" -print -quit)" ] &&
            [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
            fail "${binary#"$user_dir"/} needs $dll, which is neither installed nor the system's"
        fi
    done
done < <(find "$user_dir" -iname '*.exe' -o -iname '*.dll')

# The installed program, as its entry starts it; the window is there once it is mapped.
"$wine" "$user_dir/quorelle.exe" >"$work/program.log" 2>&1 &
program=$!
visible() {
    xdotool search --onlyvisible --name '^Quorelle$' 2>/dev/null
}
for _ in $(seq 600); do
    [ -n "$(visible)" ] && break
    kill -0 $program 2>/dev/null || { cat "$work/program.log"; fail "the installed program ended before its window showed"; }
    sleep 0.1
done
window=$(visible | head -n 1)
[ -n "$window" ] || fail "the installed program showed no window within 60 seconds"

# While it runs, neither the installer nor the uninstaller touches a file: run silently, they end
# with a failure and leave the installation as it was.
installed_state() {
    (cd "$user_dir" && find . -type f -exec sha256sum {} + | sort -k 2)
    [ -f "$shortcut" ] && echo "shortcut"
    "$wine" reg query "$key" 2>/dev/null | grep -c REG_
}
state_before=$(installed_state)
status=0
"$wine" "$installer" /S >"$work/install-running.log" 2>&1 || status=$?
[ $status -ne 0 ] || fail "installing over the running program reported success"
[ "$(installed_state)" = "$state_before" ] || fail "installing over the running program changed the installation"
# In its own folder (_?=), so that its status is its own, not that of the copy it runs on from.
status=0
"$wine" "$user_dir/Uninstall.exe" /S "_?=$("$wine" winepath -w "$user_dir" 2>/dev/null | tr -d '\r')" \
    >"$work/uninstall-running.log" 2>&1 || status=$?
[ $status -ne 0 ] || fail "uninstalling while the program runs reported success"
[ "$(installed_state)" = "$state_before" ] || fail "uninstalling while the program runs changed the installation"
kill -0 $program 2>/dev/null || fail "the program ended while it was installed over"
# File > Exit: Alt+F opens the menu, whose popup is a second window of the program's; Up goes to
# its last item, Exit, and Enter chooses it. (Under wine on Xvfb a letter key reaches Qt without its
# text, so the item's mnemonic cannot be typed.)
xdotool windowfocus --sync "$window"
xdotool keydown alt key f keyup alt
for _ in $(seq 100); do
    [ "$(visible | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(visible | wc -l)" -ge 2 ] || fail "Alt+F opened no menu"
xdotool key Up Return
for _ in $(seq 300); do
    kill -0 $program 2>/dev/null || break
    sleep 0.1
done
kill -0 $program 2>/dev/null && fail "the program was still running 30 seconds after File > Exit"
wait $program
status=$?
program=
[ $status -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $status after File > Exit"; }
"$wineserver" -w

"$wine" "$user_dir/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    { status=$?; cat "$work/uninstall.log"; fail "the uninstaller ended with $status"; }
# The uninstaller runs on from a copy of itself, so that it can remove its own file.
"$wineserver" -w
[ ! -e "$user_dir" ] || fail "the uninstaller left $(cd "$user_dir" && find . | sed 1d | tr '\n' ' ')in the programs folder"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
! "$wine" reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left its uninstall key"
! "$wine" reg query 'HKCU\Software\Quorelle Works' >/dev/null 2>&1 || fail "the uninstaller left the program's key"
[ "$(home_state)" = "$home_before" ] ||
    fail "the home folder's desktop menus changed: $(diff <(echo "$home_before") <(home_state) | sed -n 's/^> //p' | tr '\n' ' ')"
echo "$(basename "$installer") installed for the user, started, ended by File > Exit and uninstalled"

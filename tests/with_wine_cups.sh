#!/usr/bin/env bash
# with_wine_cups.sh COMMAND...: runs COMMAND (a Windows test under wine) against a print server of
# its own: a private CUPS scheduler with its own configuration folder, socket, port, spool, log and
# cache folders, and one printer as its default, whose backend puts each job's document as PDF into
# a folder, with pdftotext's reading of it beside it. Wine maps the scheduler's queues to Windows
# printers through CUPS_SERVER. It touches neither /etc/cups nor a scheduler of the system's.
#
# COMMAND gets QUORELLE_PRINT_OUT, the folder (as a Windows path) where each job lands as job-N.pdf
# and then job-N.txt; QUORELLE_PRINT_CONTROL, a Unix program that runs one command against the
# print server for the test: wine starts a Unix program but can neither wait for it nor read its
# status, so the program writes its output and then its status to files named after the call in
# QUORELLE_PRINT_CONTROL_OUT (a Windows path); QUORELLE_PRINT_QUEUE, the printer; and
# QUORELLE_CUPSD_PID, the scheduler, for tests that stop it.
# Exits 77 (skipped) where that cannot be done here.
set -u

skip() {
    echo "private print server not available ($1): skipped"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "cupsd runs its backend as root only when started by root"
[ -x /usr/sbin/cupsd ] || skip "cupsd is not installed (package cups-daemon)"
for tool in lpadmin lpstat cupsreject cupsaccept; do
    command -v $tool >/dev/null || skip "$tool is not installed (package cups-client)"
done
command -v pdftotext >/dev/null || skip "pdftotext is not installed (package poppler-utils)"
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
[ -r "$ppd" ] || skip "the generic PDF printer's PPD is not installed (package cups-filters)"
[ -x /usr/lib/cups/filter/gstopdf ] || [ -x /usr/lib/cups/filter/pstopdf ] ||
    skip "no PostScript to PDF filter (package cups-filters)"

# Wine's spooler asks the print server for its printers once a wine session: this one starts a
# session of its own, so that its first Print is also the session's.
wineserver=/usr/lib/wine/wineserver
[ -x $wineserver ] || wineserver=wineserver
[ -n "${WINEPREFIX:-}" ] && $wineserver -k 2>/dev/null

queue=quorelle-wine
work=$(mktemp -d)
chmod 0755 "$work" # the scheduler's filters run as lp
etc=$work/etc
bin=$work/bin
out=$work/out
socket=$work/cups.sock
mkdir -p "$etc/ppd" "$bin/backend" "$out" "$work/state" "$work/cache" "$work/spool/tmp" "$work/log" \
    "$work/control" "$work/home"

cleanup() {
    if [ -n "${cupsd:-}" ]; then
        # A test that stopped the scheduler may have failed before resuming it.
        kill -CONT "$cupsd" 2>/dev/null
        kill "$cupsd" 2>/dev/null
        wait "$cupsd" 2>/dev/null
    fi
    # The prefix's server outlives the test's program by a few seconds otherwise.
    if [ -n "${WINEPREFIX:-}" ]; then
        $wineserver -k 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The folders the scheduler's programs need, but the backends, which are the test's.
for part in cgi-bin daemon driver filter monitor notifier; do
    [ -e /usr/lib/cups/$part ] && ln -s /usr/lib/cups/$part "$bin/$part"
done
# Runs as root (it is readable by root only), so it may write the output folder.
cat >"$bin/backend/quorelle-out" <<'BACKEND'
#!/bin/sh
# quorelle-out:FOLDER: each job's document lands in FOLDER as job-ID.pdf, then its text as job-ID.txt.
if [ $# -eq 0 ]; then
    echo 'direct quorelle-out "Unknown" "A folder of PDF documents"'
    exit 0
fi
folder=${DEVICE_URI#quorelle-out:}
part=$folder/.job-$1
if [ $# -ge 6 ]; then cp "$6" "$part.pdf"; else cat >"$part.pdf"; fi || exit 1
pdftotext -layout "$part.pdf" "$part.txt" || exit 1
mv "$part.pdf" "$folder/job-$1.pdf" && mv "$part.txt" "$folder/job-$1.txt"
BACKEND
chmod 0700 "$bin/backend/quorelle-out"

port_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
port=$((20000 + $$ % 20000))
while ! port_free $port; do
    port=$((port + 1))
done

cat >"$etc/cups-files.conf" <<CONF
ServerRoot $etc
ServerBin $bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
StateDir $work/state
CacheDir $work/cache
RequestRoot $work/spool
TempDir $work/spool/tmp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
User lp
Group lp
SystemGroup root
FileDevice No
CONF
cat >"$etc/cupsd.conf" <<CONF
LogLevel info
Listen $socket
Listen 127.0.0.1:$port
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

export CUPS_SERVER=$socket HOME=$work/home
/usr/sbin/cupsd -f -c "$etc/cupsd.conf" -s "$etc/cups-files.conf" </dev/null >"$work/log/cupsd.out" 2>&1 &
cupsd=$!
for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    kill -0 $cupsd 2>/dev/null || break
    sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    cat "$work/log/cupsd.out" "$work/log/error_log" 2>&1
    echo "the private cupsd did not start"
    exit 1
fi
# lpadmin warns that PPD files are deprecated; only its failure is shown.
if ! lpadmin -p $queue -E -v "quorelle-out:$out" -P "$ppd" 2>"$work/log/lpadmin" || ! lpadmin -d $queue; then
    cat "$work/log/lpadmin"
    exit 1
fi

# control ID COMMAND...: runs COMMAND against this print server, then writes its output to
# ID.out and, last, its status to ID.
cat >"$work/control/run" <<CONTROL
#!/bin/sh
id=\$1
shift
CUPS_SERVER=$socket "\$@" >"$work/control/\$id.out" 2>&1
echo \$? >"$work/control/\$id.part"
mv "$work/control/\$id.part" "$work/control/\$id"
CONTROL
chmod 0755 "$work/control/run"

windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
QUORELLE_PRINT_OUT=$(windows_path "$out") QUORELLE_PRINT_CONTROL=$work/control/run \
    QUORELLE_PRINT_CONTROL_OUT=$(windows_path "$work/control") QUORELLE_PRINT_QUEUE=$queue \
    QUORELLE_CUPSD_PID=$cupsd "$@"
status=$?
[ $status -eq 0 ] || tail -n 40 "$work/log/error_log" 2>/dev/null
exit $status

#!/usr/bin/env bash
# with_cups.sh COMMAND...: starts a CUPS scheduler with a PDF printer as its default, runs COMMAND
# with QUORELLE_PRINT_OUT naming the folder where each printed document lands as a PDF,
# QUORELLE_PRINT_QUEUE the printer, QUORELLE_CUPSD_PID the scheduler (for tests that make it
# refuse jobs or stop answering) and QUORELLE_CUPSD_SOCKET its local socket (for tests that reach
# it through a relay), then removes the printer and stops the scheduler. Exits 77 (skipped) where
# that cannot be done here, and unless QUORELLE_SYSTEM_TESTS=1 allows it to change the system's
# print configuration.
set -u

skip() {
    echo "print system not available ($1): skipped"
    exit 77
}
[ "${QUORELLE_SYSTEM_TESTS:-}" = 1 ] || skip "it changes this machine, so it runs only with QUORELLE_SYSTEM_TESTS=1"
[ "$(id -u)" -eq 0 ] || skip "adding a printer needs root"
[ -x /usr/sbin/cupsd ] || skip "cupsd is not installed"
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "cups-pdf is not installed"
command -v lpadmin >/dev/null && command -v pdftotext >/dev/null || skip "lpadmin or pdftotext missing"
if lpstat -r 2>/dev/null | grep -q 'is running'; then
    skip "a scheduler is already running here, and this test does not change its printers"
fi

queue=quorelle-test-$$
work=$(mktemp -d)
out=$work/out
mkdir -p "$out"
chmod 0777 "$work" "$out" # the backend writes as the job's owner
conf=/etc/cups/cups-pdf-$queue.conf

cleanup() {
    # A test that stopped the scheduler may have failed before resuming it.
    [ -n "${cupsd:-}" ] && kill -CONT "$cupsd" 2>/dev/null
    # The tests may add printers of their own, named after the first.
    lpadmin -x "$queue-spare" 2>/dev/null
    lpadmin -x "$queue-paper" 2>/dev/null
    lpadmin -x "$queue" 2>/dev/null
    rm -f "$conf"
    if [ -n "${cupsd:-}" ]; then
        kill "$cupsd" 2>/dev/null
        wait "$cupsd" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

printf 'Out %s\n' "$out" >"$conf"

/usr/sbin/cupsd -f </dev/null >"$work/cupsd.log" 2>&1 &
cupsd=$!
for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.1
done
lpstat -r 2>/dev/null | grep -q 'is running' || { cat "$work/cupsd.log"; echo "cupsd did not start"; exit 1; }

# Without the pdftocairo renderer the text of the PDF reads back as garbage.
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo || exit 1
lpadmin -d "$queue" || exit 1

# The scheduler's local socket, for tests that reach it through a relay of their own.
socket=$(sed -n 's|^Listen \(/.*\)|\1|p' /etc/cups/cupsd.conf | head -n 1)
[ -S "$socket" ] || socket=

QUORELLE_PRINT_OUT=$out QUORELLE_PRINT_QUEUE=$queue QUORELLE_CUPSD_PID=$cupsd QUORELLE_CUPSD_SOCKET=$socket "$@"

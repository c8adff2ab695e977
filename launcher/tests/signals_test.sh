#!/bin/sh
# Signals sent to a real `velora` process in the middle of a conversion: the first SIGINT, SIGTERM
# or SIGHUP ends the command through the host link, so the file being converted is finished,
# nothing is left half written and the status is 128 + the signal; a second one ends it at once.
# usage: signals_test.sh VELORA
set -u
velora=$1
. "$(dirname "$0")/shell_test_kit.sh"

# Three files of SIZE line feeds, large enough that a conversion takes a moment.
make_files() {
    rm -rf "$work/c" && mkdir "$work/c"
    for i in 1 2 3; do
        head -c "$size" /dev/zero | tr '\0' '\n' >"$work/c/big$i.txt"
    done
}

# Starts the conversion, waits until the first file's line is printed (it is being converted
# then), sends the signals and reaps the process; sets `status`.
convert_and_signal() {
    make_files
    rm -f "$work/out" "$work/err"  # the last run's line must not be taken for this one's
    (cd "$work/c" && exec "$velora" tocrlf '*.txt' >"$work/out" 2>"$work/err" </dev/null) &
    pid=$!
    tries=0
    until grep -q BIG1 "$work/out" 2>/dev/null || ! kill -0 $pid 2>/dev/null || [ $tries -ge 1000 ]; do
        sleep 0.005
        tries=$((tries + 1))
    done
    kill -s "$1" $pid
    if [ $# -gt 1 ]; then
        # Two signals sent at once merge into one before the process sees them; a person's
        # second Ctrl+C comes a moment after the first.
        sleep 0.05
        kill -s "$2" $pid
    fi
    wait $pid
    status=$?
}

size=8000000
for case in "INT 130" "TERM 143" "HUP 129"; do
    set -- $case
    convert_and_signal "$1"
    [ "$status" -eq "$2" ] || fail "SIG$1: exited $status, expected $2 ($(cat "$work/err"))"
    [ ! -s "$work/err" ] || fail "SIG$1 reported: $(cat "$work/err")"
    [ ! -e "$work/c/TEMP.TMP" ] || fail "SIG$1 left a partial TEMP.TMP"
    [ "$(wc -c <"$work/c/big1.txt")" -eq 16000000 ] || fail "SIG$1: big1.txt not fully converted: $(ls -l "$work/c") $(cat "$work/out")"
    [ "$(wc -c <"$work/c/big3.txt")" -eq 8000000 ] || fail "SIG$1: big3.txt was touched"
done

# A second Ctrl+C does not wait for the file to be finished.
size=30000000
convert_and_signal INT INT
[ "$status" -eq 130 ] || fail "a second SIGINT: exited $status"
[ "$(wc -c <"$work/c/big1.txt")" -eq "$size" ] || fail "a second SIGINT waited for the conversion: $(ls -l "$work/c")"

[ -z "$(ls "$TMPDIR")" ] || fail "left in TMPDIR: $(ls "$TMPDIR")"
finish

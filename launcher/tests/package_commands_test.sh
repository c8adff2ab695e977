#!/bin/sh
# The package's commands as a person runs them from a Linux shell: `velora COMMAND ARGS` in the
# current directory, its output, its messages and its exit status.
# usage: package_commands_test.sh VELORA
set -u
velora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
cd "$work" || exit 1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect STATUS STDOUT-PATTERN STDERR-PATTERN -- COMMAND... (an empty pattern is not checked)
expect() {
    status=$1 out_pattern=$2 err_pattern=$3
    shift 4
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$status" ] || fail "$* exited $got, expected $status"
    [ -z "$out_pattern" ] || grep -q -- "$out_pattern" "$work/out" ||
        fail "$* printed: $(cat "$work/out")"
    [ -z "$err_pattern" ] || grep -q -- "$err_pattern" "$work/err" ||
        fail "$* reported: $(cat "$work/err")"
}

printf 'one\ntwo\n' >notes.txt
expect 0 'NOTES   .TXT' '' -- "$velora" tocrlf notes.txt
[ "$(od -An -c notes.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] || fail "notes.txt not converted"
expect 0 '1 file(s) convert from DOS to Unix in C:\\NOTES.TXT' '' -- "$velora" tolf notes.txt
[ "$(cat notes.txt)" = "$(printf 'one\ntwo')" ] || fail "notes.txt not converted back"

printf 'x\n' >'Long Name.txt'
expect 0 'LONGNA~1.TXT' '' -- "$velora" tocrlf "$work/Long Name.txt"
expect 0 '2 file(s) convert from DOS to Unix in C:\\\*.TXT' '' -- "$velora" tolf '*.txt'

# Two host names that fold together: each typed name means its own file.
mkdir folded && cd folded || exit 1
printf 'lower\n' >x.txt
printf 'upper\n' >X.TXT
expect 0 'X~1     .TXT' '' -- "$velora" tocrlf x.txt
[ "$(od -An -c x.txt | tr -d ' \n')" = 'lower\r\n' ] || fail "x.txt not converted"
[ "$(od -An -c X.TXT | tr -d ' \n')" = 'upper\n' ] || fail "X.TXT converted in its place"
expect 0 '' '' -- "$velora" tocrlf X.TXT
[ "$(od -An -c X.TXT | tr -d ' \n')" = 'upper\r\n' ] || fail "X.TXT not converted"
cd "$work" || exit 1

expect 0 'Version 1.0' '' -- "$velora" tocrlf -v
expect 1 '' 'Path or file not found' -- "$velora" tocrlf nosuch.txt
expect 1 '' 'To many or few arguments' -- "$velora" tocrlf a b
expect 1 '' 'Invalid switch' -- "$velora" tolf -x notes.txt
expect 1 '' 'not on a mapped drive' -- "$velora" tocrlf /etc/hostname

expect 0 ' 1  2 14 15 16 ' '' -- "$velora" almanac 9 1752
expect 0 "$(LC_ALL=C date +%b) $(date +%Y)" '' -- "$velora" almanac
expect 0 '^ ##  ##' '' -- "$velora" bigtext Hello
expect 1 '' 'Invalid switch' -- "$velora" gothic -x Hello

[ "$failures" -eq 0 ]

#!/bin/sh
# The package's commands as a person runs them from a Linux shell: `velora COMMAND ARGS` in the
# current directory, its output, its messages and its exit status.
# usage: package_commands_test.sh VELORA
velora=$1
. "$(dirname "$0")/command_test_kit.sh"

printf 'one\ntwo\n' >notes.txt
expect 0 'NOTES   .TXT' '' -- "$velora" tocrlf notes.txt
[ "$(od -An -c notes.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] || fail "notes.txt not converted"
expect 0 '1 file(s) convert from DOS to Unix in C:\\NOTES.TXT' '' -- "$velora" tolf notes.txt
[ "$(cat notes.txt)" = "$(printf 'one\ntwo')" ] || fail "notes.txt not converted back"

printf 'x\n' >'Long Name.txt'
expect 0 'LONGNA~1.TXT' '' -- "$velora" tocrlf "$work/Long Name.txt"
expect 0 '2 file(s) convert from DOS to Unix in C:\\\*.TXT' '' -- "$velora" tolf '*.txt'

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

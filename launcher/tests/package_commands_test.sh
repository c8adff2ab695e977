#!/bin/sh
# The package's commands as a person runs them from a Linux shell: `velora COMMAND ARGS` in the
# current directory, its output, its messages and its exit status.
# usage: package_commands_test.sh VELORA
velora=$1
. "$(dirname "$0")/shell_test_kit.sh"
mkdir "$work/c"
cd "$work/c" || exit 1

printf 'one\ntwo\n' >notes.txt
expect 0 'NOTES   .TXT' '' -- "$velora" tocrlf notes.txt
[ "$(od -An -c notes.txt | tr -d ' \n')" = 'one\r\ntwo\r\n' ] || fail "notes.txt not converted"
expect 0 '1 file(s) convert from DOS to Unix in C:\\NOTES.TXT' '' -- "$velora" tolf notes.txt
[ "$(cat notes.txt)" = "$(printf 'one\ntwo')" ] || fail "notes.txt not converted back"

printf 'x\n' >'Long Name.txt'
expect 0 'LONGNA~1.TXT' '' -- "$velora" tocrlf "$work/c/Long Name.txt"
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
cd .. || exit 1

expect 0 'Version 1.0' '' -- "$velora" tocrlf -v
expect 1 '' 'Path or file not found' -- "$velora" tocrlf nosuch.txt
expect 1 '' 'To many or few arguments' -- "$velora" tocrlf a b
expect 1 '' 'Invalid switch' -- "$velora" tolf -x notes.txt

# Several host files from a shell's glob: one run per file; the status is the first failure's.
rm -f ./*.txt
printf 'a\n' >a.txt
printf 'b\n' >b.txt
expect 0 'B       .TXT' '' -- "$velora" tocrlf a.txt b.txt
[ "$(od -An -c b.txt | tr -d ' \n')" = 'b\r\n' ] || fail "b.txt not converted in the second run"
expect 1 '' 'Invalid switch' -- "$velora" tolf -x a.txt b.txt
[ "$(grep -c 'Invalid switch' "$work/err")" -eq 2 ] || fail "not one run per file: $(cat "$work/err")"

# Paths outside the current directory: their folder becomes the next free drive for the run.
mkdir "$work/outside"
printf 'o\n' >"$work/outside/o.txt"
expect 0 'in D:\\O.TXT' '' -- "$velora" tocrlf ../outside/o.txt
expect 0 'in D:\\O.TXT' '' -- "$velora" tolf "$work/outside/o.txt"
[ "$(cat "$work/outside/o.txt")" = o ] || fail "o.txt not converted there and back"
expect 0 'in E:\\O.TXT' '' -- "$velora" --drive "D=$TMPDIR" tocrlf "$work/c/../outside/o.txt"
expect 1 '' '' -- "$velora" tocrlf /no/such/folder/x.txt
[ "$(cat "$work/err")" = "velora: cannot reach /no/such/folder/x.txt: there is no such file or folder" ] ||
    fail "an unreachable path: $(cat "$work/err")"

# The text of the banners and the calendar's numbers pass as typed, never as paths.
printf 'x\n' >longfilename.txt
expect 0 '' '' -- "$velora" bigtext 1/2
[ ! -s "$work/err" ] || fail "bigtext 1/2 reported: $(cat "$work/err")"
"$velora" bigtext -# longfilename.txt | grep -q '~' && fail "bigtext took its text for a file"
"$velora" gothic longfilename.txt | grep -q '~' && fail "gothic took its text for a file"

# Mistakes in the options: one line, status 2, never a crash.
long=$(printf '%05000d' 0)
for case in "--windows-dir|" "--package-dir|" "--drive|D=/$long"; do
    option=${case%%|*} value=${case#*|}
    expect 2 '' 'velora: ' -- "$velora" "$option" "$value" almanac
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$option '$value': $(head -c 300 "$work/err")"
done

# Control bytes from arguments and archive member names reach the terminal as "?".
expect 2 '' 'unknown command ?\]0;PWNED?' -- "$velora" "$(printf '\033]0;PWNED\007')"
mkdir members
: >"members/$(printf 'a\233b')"
: >"members/$(printf 'c\302\235d')"
tar -cf members.tar members
expect 0 'a?b' '' -- "$velora" unbundle -d members.tar
LC_ALL=C grep -q "$(printf '[\001-\010\013-\037\177\200-\237]')" "$work/out" &&
    fail "a control byte reached the terminal: $(od -c "$work/out" | head)"
grep -q 'c?d' "$work/out" || fail "a UTF-8 C1 control was not shown as ?: $(cat "$work/out")"

# Keys from a pipe: a key is the first character of a line; the end of input cancels.
rm -rf extract && mkdir extract && cd extract || exit 1
printf 'one\n' >1.txt
printf 'two\n' >2.txt
tar -cf two.tar 1.txt 2.txt
expect 0 '' '' -- "$velora" unbundle two.tar </dev/null
yes y | "$velora" unbundle two.tar >"$work/out" 2>&1 || fail "yes y | unbundle: $(cat "$work/out")"
[ "$(ls | tr '\n' ' ')" = "1.txt 2.txt two.tar " ] || fail "yes y | unbundle left: $(ls)"
"$velora" unbundle two.tar </dev/null >"$work/out" 2>&1
[ "$(ls | tr '\n' ' ')" = "1.txt 2.txt two.tar " ] || fail "unbundle at the end of input left: $(ls)"
[ "$(tail -c 1 "$work/out" | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "the cancelled prompt's line was not ended: $(cat "$work/out")"
cd "$work/c" || exit 1

expect 0 ' 1  2 14 15 16 ' '' -- "$velora" almanac 9 1752
expect 0 "$(LC_ALL=C date +%b) $(date +%Y)" '' -- "$velora" almanac
expect 0 '^ ##  ##' '' -- "$velora" bigtext Hello
expect 1 '' 'Invalid switch' -- "$velora" gothic -x Hello

[ -z "$(ls "$TMPDIR")" ] || fail "the sessions left in TMPDIR: $(ls "$TMPDIR")"
finish

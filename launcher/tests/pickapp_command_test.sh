#!/bin/sh
# `velora pickapp FILE` as a person runs it from a Linux shell: the choice box drawn headless,
# the command line of a chosen program that is not one of this package, the mistakes.
# usage: pickapp_command_test.sh VELORA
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

# associate LINES...: WIN.INI's [Multiple Extensions] holds exactly these lines.
associate() {
    mkdir -p "$work/state/velora/WINDOWS"
    { printf '[Multiple Extensions]\r\n'; for line in "$@"; do printf '%s\r\n' "$line"; done; } \
        >"$work/state/velora/WINDOWS/WIN.INI"
}

mkdir -p docs && echo hello >docs/README.TXT

associate 'TXT1=viewer.exe ^.txt' 'TXT2=editor.exe ^.txt'
"$velora" pickapp docs/README.TXT --png box.png >out 2>err
[ $? -eq 0 ] || fail "the box was not drawn: $(cat err)"
[ -s box.png ] || fail "no box.png"
[ ! -s out ] || fail "the cancelled box started: $(cat out)"

"$velora" --headless pickapp docs/README.TXT >out 2>err
[ $? -eq 1 ] || fail "a box without a display did not fail"
grep -q 'choice box needs a display' err || fail "no display reported: $(cat err)"

associate 'TXT1=viewer.exe ^.txt'
"$velora" --headless pickapp docs/README.TXT >out 2>err
[ $? -eq 0 ] || fail "one program exited $?: $(cat err)"
grep -q 'PICKAPP starts: viewer.exe C:\\DOCS\\README.txt' out || fail "one program printed: $(cat out)"

"$velora" pickapp docs/README.TXT --png one.png >out 2>err
[ $? -eq 1 ] || fail "a --png without a box did not fail"
grep -q 'showed no choice box' err || fail "no box reported: $(cat err)"

"$velora" pickapp docs/README.TXT --png a.png --screenshot b.png >out 2>err
[ $? -eq 2 ] || fail "--png beside --screenshot did not exit 2"

"$velora" pickapp >out 2>err
[ $? -eq 2 ] || fail "pickapp without a file did not exit 2"
grep -q 'velora: pickapp expects the file' err || fail "no file reported: $(cat err)"

[ "$failures" -eq 0 ] && echo "pickapp command: all passed"
[ "$failures" -eq 0 ]

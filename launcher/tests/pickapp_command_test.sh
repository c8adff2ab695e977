#!/bin/sh
# `velora pickapp FILE` as a person runs it from a Linux shell: the choice box drawn headless,
# the command line of a chosen program that is not one of this package, the mistakes.
# usage: pickapp_command_test.sh VELORA
velora=$1
. "$(dirname "$0")/command_test_kit.sh"

# associate LINES...: WIN.INI's [Multiple Extensions] holds exactly these lines.
associate() {
    mkdir -p "$work/state/velora/WINDOWS"
    { printf '[Multiple Extensions]\r\n'; for line in "$@"; do printf '%s\r\n' "$line"; done; } \
        >"$work/state/velora/WINDOWS/WIN.INI"
}

mkdir -p docs && echo hello >docs/README.TXT

associate 'TXT1=viewer.exe ^.txt' 'TXT2=editor.exe ^.txt'
expect 0 '' '' -- "$velora" pickapp docs/README.TXT --png box.png
[ -s box.png ] || fail "no box.png"
[ ! -s "$work/out" ] || fail "the cancelled box started: $(cat "$work/out")"
expect 1 '' 'choice box needs a display' -- "$velora" --headless pickapp docs/README.TXT

associate 'TXT1=viewer.exe ^.txt'
expect 0 'PICKAPP starts: viewer.exe C:\\DOCS\\README.txt' '' -- \
    "$velora" --headless pickapp docs/README.TXT
expect 1 '' 'showed no choice box' -- "$velora" pickapp docs/README.TXT --png one.png

expect 2 '' '' -- "$velora" pickapp docs/README.TXT --png a.png --screenshot b.png
expect 2 '' 'velora: pickapp expects the file' -- "$velora" pickapp

[ "$failures" -eq 0 ] && echo "pickapp command: all passed"
[ "$failures" -eq 0 ]

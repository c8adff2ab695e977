#!/bin/sh
# `velora desktop` as a person runs it from a Linux shell, drawn headless: the shell's settings
# that it adds, a group's own icon from VELORA.INI, the icon chooser opened for a group, the
# mistakes.
# usage: desktop_command_test.sh VELORA
velora=$1
. "$(dirname "$0")/shell_test_kit.sh"
mkdir "$work/c"
cd "$work/c" || exit 1
profile="$work/state/velora/WINDOWS/VELORA.INI"
mkdir -p "$(dirname "$profile")"
printf '[Velora]\r\nSaver Delay=5\r\n[GroupIcon]\r\nAccessories=progman.exe 4\r\n' >"$profile"

expect 0 '' '' -- "$velora" desktop --png desk.png
[ -s desk.png ] || fail "no desk.png"
grep -q '^Group Icons=y' "$profile" || fail "Group Icons not added: $(cat "$profile")"
grep -q '^Saver Delay=5' "$profile" || fail "the user's Saver Delay was changed: $(cat "$profile")"
grep -q '^Accessories=progman.exe 4' "$profile" || fail "the group icon entry went: $(cat "$profile")"

expect 0 '' '' -- "$velora" desktop --choose-icon Accessories --png chooser.png
[ -s chooser.png ] || fail "no chooser.png"
cmp -s desk.png chooser.png && fail "the chooser did not show"

expect 1 '' 'Program Manager has no group "Nothing"' -- \
    "$velora" desktop --choose-icon Nothing --png none.png
expect 1 '' 'no display' -- "$velora" --headless desktop
expect 2 '' 'desktop takes --choose-icon' -- "$velora" desktop now
expect 2 '' '--choose-icon needs a value' -- "$velora" desktop --choose-icon

[ "$failures" -eq 0 ] && echo "desktop command: all passed"
finish

#!/bin/sh
# `cmake --install` into a fresh prefix gives a working velora: the launcher finds the package's
# modules from where it is installed, and the man page is there.
# usage: install_test.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/shell_test_kit.sh"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    fail "the install failed: $(tail -5 "$work/install.log")"
velora="$work/prefix/bin/velora"
cd "$work" || exit 1
"$velora" almanac 9 1752 >out 2>&1 || fail "the installed velora almanac: $(cat out)"
grep -q ' 1  2 14 15 16 ' out || fail "the installed velora almanac printed: $(cat out)"
"$velora" saver fade --png fade.png --frames 20 >out 2>&1 || fail "saver fade --png: $(cat out)"
[ -s fade.png ] || fail "saver fade --png wrote nothing"
page="$work/prefix/share/man/man1/velora.1"
grep -q '^\.TH VELORA 1' "$page" || fail "no man page velora(1)"
grep -q '^\.SS gothic' "$page" || fail "the man page lacks the commands"
finish

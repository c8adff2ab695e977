#!/bin/sh
# `velora bmp-roundtrip IN.BMP OUT.BMP` as a person runs it: a BMP that ImageMagick wrote comes
# out as a 16-colour BMP of the same pixels under the name given; bad files give one line and
# status 1.
# usage: bmp_roundtrip_test.sh VELORA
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

# expect STATUS STDERR-PATTERN -- COMMAND...
expect() {
    status=$1 err_pattern=$2
    shift 3
    "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$status" ] || fail "$* exited $got, expected $status: $(cat "$work/err")"
    [ -z "$err_pattern" ] || { grep -q -- "$err_pattern" "$work/err" &&
        [ "$(wc -l <"$work/err")" -eq 1 ]; } || fail "$* reported: $(cat "$work/err")"
}

# Colours the 16-colour form holds exactly, in stripes of uneven widths.
convert -size 3x7 xc:red xc:lime xc:blue xc:yellow xc:white xc:black xc:navy xc:maroon +append \
    -size 5x7 xc:teal +append -type Palette BMP3:in.bmp || fail "no input"
expect 0 '' -- "$velora" bmp-roundtrip in.bmp out.bmp
[ -f out.bmp ] || fail "out.bmp not written under its own name"
[ "$(od -An -tu1 -j28 -N1 out.bmp | tr -d ' ')" = 4 ] || fail "out.bmp is not a 4-bit file"
[ "$(convert in.bmp rgb:- | od -An -tx1)" = "$(convert out.bmp rgb:- | od -An -tx1)" ] ||
    fail "the pixels differ"

printf 'not a picture' >text.bmp
head -c 100 in.bmp >cut.bmp
expect 1 'velora: text.bmp is not a BMP file' -- "$velora" bmp-roundtrip text.bmp x.bmp
expect 1 'velora: cut.bmp cannot be loaded' -- "$velora" bmp-roundtrip cut.bmp x.bmp
expect 1 'velora: cannot read missing.bmp' -- "$velora" bmp-roundtrip missing.bmp x.bmp
expect 1 'is not on a mapped drive' -- "$velora" bmp-roundtrip in.bmp /proc/x.bmp
expect 2 'expects IN.BMP and OUT.BMP' -- "$velora" bmp-roundtrip in.bmp
[ ! -e x.bmp ] && [ ! -e X.BMP ] || fail "a failed run left a file behind"

[ "$failures" -eq 0 ] || exit 1
echo "all bmp-roundtrip checks passed"

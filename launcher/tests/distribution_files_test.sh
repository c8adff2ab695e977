#!/bin/sh
# `velora compress` and `velora expand` as a person uses them, with Debian's mscompress tools as
# the peer: what one side compresses the other expands byte for byte, and names come back.
# usage: distribution_files_test.sh VELORA
set -u
velora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

head -c 200000 "$velora" >VELORA.EXE
seq 1 20000 >notes.txt

"$velora" compress VELORA.EXE notes.txt >out 2>err || fail "compress: $(cat err)"
grep -q 'VELORA.EXE -> VELORA.EX_' out || fail "compress printed: $(cat out)"
[ -f notes.tx_ ] || fail "no notes.tx_"
mkdir back
"$velora" expand VELORA.EX_ notes.tx_ -d back >out 2>err || fail "expand: $(cat err)"
cmp -s VELORA.EXE back/VELORA.EXE || fail "VELORA.EXE did not come back"
cmp -s notes.txt back/notes.txt || fail "notes.txt did not come back"

# The peer expands ours (it names its output by dropping the "_").
mkdir peer
cp notes.tx_ peer/notes.tx_
(cd peer && msexpand notes.tx_ >/dev/null 2>&1) || fail "msexpand refused notes.tx_"
cmp -s notes.txt peer/notes.tx || fail "msexpand gave other bytes"

# We expand the peer's, whose names end in "_" after the whole name.
cp notes.txt peer/list.txt
(cd peer && mscompress list.txt >/dev/null 2>&1) || fail "mscompress failed"
"$velora" expand peer/list.txt_ -d back >/dev/null 2>err || fail "expand of the peer's file: $(cat err)"
cmp -s notes.txt back/list.txt || fail "the peer's file expanded to other bytes"

# Nothing is replaced, damaged and plain files are refused with a reason, and nothing is left.
"$velora" expand VELORA.EX_ >/dev/null 2>err && fail "expand replaced VELORA.EXE"
grep -q 'VELORA.EXE exists already' err || fail "expand over an existing file said: $(cat err)"
head -c 1000 VELORA.EX_ >CUT.EX_
"$velora" expand CUT.EX_ -d back >/dev/null 2>err && fail "a cut file expanded"
grep -q 'CUT.EX_ is damaged' err || fail "a cut file said: $(cat err)"
[ ! -e back/CUT.EXE ] || fail "a cut file left back/CUT.EXE"
ls back | grep -q partial && fail "a partial file was left in back/"
"$velora" expand notes.txt >/dev/null 2>err && fail "a plain file expanded"
grep -q 'notes.txt is not a compressed file' err || fail "a plain file said: $(cat err)"
"$velora" expand >/dev/null 2>&1
[ $? -eq 2 ] || fail "expand without files did not exit 2"

[ "$failures" -eq 0 ] && echo "distribution files: all checks passed"
exit "$failures"

# Sourced by the launcher's shell tests: a scratch folder $work removed at the end, with the
# session's state and temporary files inside it, and `fail` to count failures. A test ends with
# `finish`, whose status says whether anything failed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

finish() {
    [ "$failures" -eq 0 ]
}

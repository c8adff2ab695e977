# Sourced by the launcher's shell tests, which run `velora` as a person does from a Linux shell:
# a scratch folder $work removed at the end, with the session's state and temporary files inside
# it, `fail` to count failures and `expect` to check a run. A test ends with `finish`, whose
# status says whether anything failed.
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

finish() {
    [ "$failures" -eq 0 ]
}

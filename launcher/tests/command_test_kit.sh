# Sourced by the tests that run `velora` as a person does from a Linux shell: a fresh working
# folder (the current directory, drive C:) with its own state folder, and the checks.
# Expects $velora to name the command.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
cd "$work" || exit 1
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

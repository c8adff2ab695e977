#!/usr/bin/env bash
# The ./velora wrapper's checks: a tree counts as up to date until a source file changes or a
# file is added; only a step that does work is announced as a rebuild; a tree the user cannot
# write gives a clear message and the existing build runs.
# usage: wrapper_test.sh SCRIPTS_DIR
set -u
source "$1/build_environment.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

mkdir -p "$work/source/lib" "$work/source/build/bin"
echo 'int x;' >"$work/source/lib/a.cpp"
tree="$work/source/build"
printf '#!/bin/sh\n' >"$tree/bin/velora"
chmod +x "$tree/bin/velora"
velora_up_to_date "$work/source" "$tree" && fail "a tree never built counts as up to date"
touch -d '1 minute ago' "$work/source/lib" "$work/source/lib/a.cpp" "$work/source"
touch "$tree/.velora-built"
velora_up_to_date "$work/source" "$tree" || fail "a tree built after every change is not up to date"
touch "$tree/bin/velora"
velora_up_to_date "$work/source" "$tree" || fail "the build's own output counted as a change"
touch -d '1 minute' "$work/source/lib/a.cpp"
velora_up_to_date "$work/source" "$tree" && fail "an edited file was not noticed"
touch "$tree/.velora-built"
touch -d '1 minute' "$tree/.velora-built"
touch -d '2 minutes' "$work/source/lib/new.cpp"
velora_up_to_date "$work/source" "$tree" && fail "an added file was not noticed"

announced=$(printf '[0/2] Re-checking globbed directories...\nninja: no work to do.\n' |
    velora_announce_rebuild "$tree" 2>&1 >/dev/null)
[ -z "$announced" ] || fail "the glob check was announced as a rebuild: $announced"
announced=$(printf '[0/2] Re-checking globbed directories...\n[1/3] Building CXX object a.o\n[2/3] Linking\n' |
    velora_announce_rebuild "$tree" 2>&1 >/dev/null)
[ "$announced" = "velora: rebuilding what changed in $tree" ] || fail "a rebuild was announced as: $announced"

# Someone else's tree: root may write anywhere, so the check runs as an unprivileged user.
touch "$tree/build.ninja"
chmod -R a+rX "$work" && chmod a-w "$tree"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    message=$(setpriv --reuid=nobody --regid=nogroup --clear-groups bash -c \
        "source '$1/build_environment.sh'; velora_build '$work/source' '$tree' RelWithDebInfo" 2>&1)
    status=$?
    [ $status -eq 0 ] || fail "a tree without write access stopped the run ($status): $message"
    case "$message" in
        *"is not writable for nobody"*) ;;
        *) fail "a tree without write access said: $message" ;;
    esac
fi
chmod u+w "$tree"
[ "$failures" -eq 0 ]

#!/bin/sh
# The window as a person sees it (run under xvfb-run with a 1024x600 screen, with xdotool): a
# full-screen run covers the whole monitor, without a window manager and with one (openbox), and
# its screenshots are what it shows; SIGINT and SIGTERM end a run in the window at once with 130
# and 143.
# Usage: window_end_test.sh VELORA PICTURE_CHECK WORK_DIR
set -eu
velora="$1"
picture_check="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
export XDG_STATE_HOME="$work/state"

fail() {
    echo "$*" >&2
    exit 1
}

# The X window itself covers the monitor, not only the picture SDL draws into it; FADE at one
# call a second leaves the desktop's colour on the screen: shown at 800x600 between two black
# bars of 112 columns, 21.9 % of the monitor. A black, torn or partial capture is not.
covers_the_monitor() {
    "$velora" saver fade --fullscreen --rate 1 --screenshot "$work/full.png" --after 800 \
        >/dev/null &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Velora$' | head -n 1)
    geometry=$(xdotool getwindowgeometry "$window")
    wait "$pid" || fail "$1: no screenshot"
    echo "$geometry" | grep -q "Position: 0,0" || fail "$1: the window is not at 0,0: $geometry"
    echo "$geometry" | grep -q "Geometry: 1024x600" ||
        fail "$1: the window does not cover the monitor: $geometry"
    "$picture_check" "$work/full.png" 1024 600 21.5 22.5 || fail "$1: the screenshot"
}

covers_the_monitor "without a window manager"
# With one (where one is installed), which acts on the full-screen state itself.
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 0.3
    covers_the_monitor "with a window manager"
    kill "$manager"
    wait "$manager" || true
fi

# A signal ends a run at once, a screen saver's and a dialog's, with the status a shell gives.
for case in "INT 130 saver worms" "TERM 143 dialog --message-box Hello"; do
    set -- $case
    signal=$1
    expected=$2
    shift 2
    "$velora" "$@" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --name '^Velora$' >/dev/null
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq "$expected" ] || fail "SIG$signal ended '$*' with $status, not $expected"
done
echo "full screen covers the monitor; signals end window runs"

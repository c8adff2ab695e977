#!/bin/sh
# A person at the real window: X keyboard and mouse events (not events pushed into SDL) operate a
# screen saver's settings dialog, and OK stores what they chose. Run under xvfb-run, with xdotool.
# Usage: real_input_test.sh VELORA WORK_DIR
set -eu
velora="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

# Starts `velora saver MODULE --config` with its own Windows directory and waits for its window.
open_dialog() {
    XDG_STATE_HOME="$work/state" "$velora" --windows-dir "$work/$1" saver "$1" --config \
        >"$work/$1.out" 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Velora$' | head -n 1)
    xdotool windowfocus --sync "$window"
}

# Waits for the dialog's run to end and checks what it stored.
expect_stored() {
    wait "$pid"
    grep -q "settings stored" "$work/$1.out" || { cat "$work/$1.out"; exit 1; }
    # WIN.INI has DOS line ends.
    tr -d '\r' <"$work/$1/WINDOWS/WIN.INI" | grep -qx "$2" || { cat "$work/$1/WINDOWS/WIN.INI"; exit 1; }
}

# Keyboard: the focus starts in "Number of worms"; Tab moves to the turn rate, whose "30" is
# erased and replaced, and Enter presses the default button.
open_dialog worms
xdotool key --window "$window" --delay 100 Tab BackSpace BackSpace
xdotool type --window "$window" --delay 100 7
xdotool key --window "$window" Return
expect_stored worms "Worm Turn Rate=7"

# Mouse: a click on FADE's check box unticks it, a click on OK stores it. The dialog is centred on
# the 640x480 screen shown twice its size: the box at (295, 234), OK at (280, 292) in screen pixels.
open_dialog fade
xdotool mousemove --window "$window" 590 468 click 1
xdotool mousemove --window "$window" 560 584 click 1
expect_stored fade "Fade On=n"
echo "the dialogs took real keyboard and mouse input"

#!/bin/sh
# A person at the real window: X keyboard and mouse events (not events pushed into SDL) operate a
# screen saver's settings dialog, and OK stores what they chose. Run under xvfb-run, with xdotool.
# Usage: real_input_test.sh VELORA WORK_DIR
set -eu
velora="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

# Starts `velora saver MODULE --config` with the Windows directory FOLDER (fresh unless given) and
# waits for its window. X tells when the window is mapped, not when the dialog is drawn in it; the
# pause covers that.
open_dialog() {
    local folder=${2:-$1}
    [ -n "${2:-}" ] || rm -rf "${work:?}/$folder"
    XDG_STATE_HOME="$work/state" "$velora" --windows-dir "$work/$folder" saver "$1" --config \
        >"$work/$folder.out" 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Velora$' | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 1
}

# Waits for the dialog's run to end; true when OK stored the expected line.
stored() {
    wait "$pid" || return 1
    grep -q "settings stored" "$work/$1.out" || return 1
    # WIN.INI has DOS line ends.
    tr -d '\r' <"$work/$1/WINDOWS/WIN.INI" | grep -qx "$2"
}

# Keyboard: the focus starts in "Number of worms"; Tab moves to the turn rate, whose "30" is
# selected and replaced, and Enter presses the default button.
by_keyboard() {
    open_dialog worms
    xdotool key --window "$window" --delay 100 Tab BackSpace
    xdotool type --window "$window" --delay 100 7
    xdotool key --window "$window" Return
    stored worms "Worm Turn Rate=7"
}

# Mouse: a click on FADE's check box unticks it, a click on OK stores it. The dialog is centred on
# the 640x480 screen shown twice its size: the box at (295, 234), OK at (280, 292) in screen pixels.
by_mouse() {
    open_dialog fade
    xdotool mousemove --window "$window" 590 468 click 1
    xdotool mousemove --window "$window" 560 584 click 1
    stored fade "Fade On=n"
}

# OK with WIN.INI a folder: nothing can be stored, and the launcher says so and exits 1.
refused() {
    rm -rf "${work:?}/refused"
    mkdir -p "$work/refused/WINDOWS/WIN.INI"
    open_dialog worms refused
    xdotool key --window "$window" Return
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 1 ] || return 1
    grep -q "settings could not be written to .*WIN.INI" "$work/refused.out" || return 1
    ! grep -q "settings stored" "$work/refused.out"
}

# A loaded machine can still be slower than the pause: a scenario gets three tries, and a fault in
# the input path fails all three.
for scenario in by_keyboard by_mouse refused; do
    tries=0
    until $scenario; do
        tries=$((tries + 1))
        if [ "$tries" -eq 3 ]; then
            echo "$scenario: the dialog did not take the input" >&2
            cat "$work"/*.out >&2
            exit 1
        fi
    done
done
echo "the dialogs took real keyboard and mouse input"

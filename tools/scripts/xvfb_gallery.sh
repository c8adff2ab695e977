#!/usr/bin/env bash
# Captures pictures of the package's windows from the real SDL2 window on a virtual X server:
# a message box, the dialog with every control kind, the open-file dialog, every installed
# screen-saver module running, every module's settings dialog, PICKAPP's box and INSTALL's
# target dialog; then an animated GIF of every module's headless run (10 s of virtual time at
# 640x480) and index.html, one page with every module's title, recording and settings dialog side
# by side. Builds first if needed (as ./velora does, into build/ unless another build tree is
# named). Prints one line per picture: the file, then the command that made it. The screen savers
# run on the real clock, so a picture shows how far a module got in its time; an unoptimised
# build gets less far.
#   tools/scripts/xvfb_gallery.sh OUTDIR [BUILD_DIR]
set -uo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 OUTDIR [BUILD_DIR]" >&2
    exit 2
fi
root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)"
source "$root/tools/scripts/build_environment.sh"
velora_ensure_packages || exit 1
tree="$(readlink -f "${2:-$root/build}")"
velora_build "$root" "$tree" RelWithDebInfo || exit 1
mkdir -p "$1" || exit 1
out="$(cd "$1" && pwd)"
velora="$tree/bin/velora"
dialogs="$tree/test-modules/dialogs"
# Large enough for a dialog's window, which shows it at twice its size.
screen="-screen 0 1400x1100x24"
saver_seconds_ms=2000
failures=0

# The arguments as a shell would take them back: plain words as they are, others in quotes.
shell_words() {
    local word
    for word in "$@"; do
        if [[ "$word" =~ ^[A-Za-z0-9_./:=+-]+$ ]]; then
            printf ' %s' "$word"
        else
            printf " '%s'" "${word//\'/\'\\\'\'}"
        fi
    done
}

# capture PICTURE DIRECTORY COMMAND...: runs the command under xvfb-run in DIRECTORY (drive C:).
capture() {
    local picture="$1" directory="$2"
    shift 2
    local command=(xvfb-run -a -s "$screen" "$@")
    rm -f "$picture"
    local log
    if log="$(cd "$directory" && "${command[@]}" 2>&1)" && [[ -s "$picture" ]]; then
        printf '%s  <-  (cd%s &&%s)\n' "$picture" "$(shell_words "$directory")" \
            "$(shell_words "${command[@]}")"
    else
        printf 'FAILED %s: %s\n' "$picture" "$log" >&2
        failures=$((failures + 1))
    fi
}

capture "$out/message-box.png" "$root" "$velora" dialog --message-box \
    "The disk in drive A: is full. Insert another disk and try again." --caption "Setup" \
    --style 0x35 --screenshot "$out/message-box.png" --after 500
# The viewer's LoadLibrary finds the control library in the current directory.
capture "$out/dialog-every-control.png" "$tree/package" "$velora" --package-dir "$dialogs" \
    dialog DLGTEST.DLL GALLERY --screenshot "$out/dialog-every-control.png" --after 500
capture "$out/open-file.png" "$root" "$velora" dialog --open-file "Text files|*.txt;*.md" \
    "All files|*.*" --screenshot "$out/open-file.png" --after 500

listing="$("$velora" saver)"
modules="$(echo "$listing" | awk '{ print $1 }')"
if [[ -z "$modules" ]]; then
    echo "FAILED: velora saver lists no screen-saver modules" >&2
    failures=$((failures + 1))
fi
for module in $modules; do
    name="$(echo "${module%.*}" | tr '[:upper:]' '[:lower:]')"
    capture "$out/saver-$name.png" "$root" "$velora" saver "$name" \
        --screenshot "$out/saver-$name.png" --after "$saver_seconds_ms"
    capture "$out/saver-$name-dialog.png" "$root" "$velora" saver "$name" --config \
        --screenshot "$out/saver-$name-dialog.png" --after 500
    gif="$out/saver-$name.gif"
    if "$velora" saver "$name" --gif "$gif" --seconds 10 --seed 1 >/dev/null; then
        printf '%s  <-  (cd%s &&%s)\n' "$gif" "$(shell_words "$root")" \
            "$(shell_words "$velora" saver "$name" --gif "$gif" --seconds 10 --seed 1)"
    else
        printf 'FAILED %s\n' "$gif" >&2
        failures=$((failures + 1))
    fi
done
# PICKAPP's choice box for README.md, with three programs registered for .MD in a Windows
# directory of its own.
pickapp_windows="$(mktemp -d)"
mkdir -p "$pickapp_windows/WINDOWS"
printf '[Multiple Extensions]\r\nMD1=viewer.exe ^.md\r\nMD2=editor.exe ^.md\r\nMD3=progman.exe\r\n' \
    >"$pickapp_windows/WINDOWS/WIN.INI"
capture "$out/pickapp.png" "$root" "$velora" --windows-dir "$pickapp_windows" pickapp README.md \
    --screenshot "$out/pickapp.png" --after 500
rm -rf "$pickapp_windows"
# INSTALL's target-directory dialog, from disks built from this build, onto an empty C:.
install_work="$(mktemp -d)"
if "$velora" mkdisks "$install_work/disks" >/dev/null; then
    mkdir -p "$install_work/c"
    capture "$out/install-target.png" "$install_work/c" "$velora" --windows-dir \
        "$install_work/windows" install ../disks/DISK1 --screenshot "$out/install-target.png" \
        --after 500
else
    echo "FAILED: velora mkdisks" >&2
    failures=$((failures + 1))
fi
rm -rf "$install_work"

# TRAILS draws in a palette of its own on the 256-colour screen and in plain colours on a
# 16-colour one: the page shows it on both.
if grep -q '^TRAILS.SAV' <<<"$listing"; then
    gif="$out/saver-trails-16.gif"
    if "$velora" saver trails --gif "$gif" --seconds 10 --seed 1 --depth 4 >/dev/null; then
        printf '%s  <-  (cd%s &&%s)\n' "$gif" "$(shell_words "$root")" \
            "$(shell_words "$velora" saver trails --gif "$gif" --seconds 10 --seed 1 --depth 4)"
    else
        printf 'FAILED %s\n' "$gif" >&2
        failures=$((failures + 1))
    fi
fi

# The page: one row per module, its title as the module reports it.
html_text() {
    local text="${1//&/&amp;}"
    text="${text//</&lt;}"
    printf '%s' "${text//>/&gt;}"
}
{
    echo '<!DOCTYPE html>'
    echo '<html><head><meta charset="utf-8"><title>Screen-saver modules</title>'
    echo '<style>body{font-family:sans-serif;background:#222;color:#eee}'
    echo 'td{padding:8px;vertical-align:top}img{max-width:640px}</style></head><body>'
    echo '<h1>Screen-saver modules</h1><table>'
    echo '<tr><th>Module</th><th>Run (10 s of virtual time, seed 1)</th><th>Settings</th></tr>'
    while read -r module rest; do
        [[ -z "$module" ]] && continue
        name="$(echo "${module%.*}" | tr '[:upper:]' '[:lower:]')"
        title="$(echo "$rest" | sed -E 's/ +(enabled|disabled)$//')"
        printf '<tr><td><b>%s</b><br>%s</td>' "$(html_text "$title")" "$(html_text "$module")"
        printf '<td><img src="saver-%s.gif" alt="%s running"></td>' "$name" "$name"
        printf '<td><img src="saver-%s-dialog.png" alt="%s settings"></td></tr>\n' "$name" "$name"
        if [[ "$name" == trails ]]; then
            printf '<tr><td><b>%s</b><br>on a 16-colour display</td>' "$(html_text "$title")"
            printf '<td><img src="saver-trails-16.gif" alt="trails in 16 colours"></td><td></td></tr>\n'
        fi
    done <<<"$listing"
    echo '</table></body></html>'
} >"$out/index.html"
echo "$out/index.html"
exit $((failures > 0))

#!/bin/sh
# The launcher's help: `velora help COMMAND`, `velora COMMAND --help` and `-h` give the same usage
# for every command, and every example in it works as written (those that open a window
# excepted), run in a folder holding the files the examples name.
# usage: help_test.sh VELORA
set -u
. "$(dirname "$0")/shell_test_kit.sh"
mkdir "$work/bin" "$work/c" "$work/c/expanded" "$work/elsewhere" "$work/backup"
ln -s "$1" "$work/bin/velora"
PATH="$work/bin:$PATH"

cd "$work/c" || exit 1
printf 'a\nb\n' >notes.txt
printf 'r\n' >../elsewhere/readme.txt
printf 'n\n' >../backup/notes.txt
tar -cf archive.tar notes.txt
convert -size 8x8 xc:red -type palette BMP3:photo.bmp
mkdir -p "$XDG_STATE_HOME/velora/WINDOWS"
printf '[Multiple Extensions]\r\nTXT1=viewer.exe ^.txt\r\nTXT2=editor.exe ^.txt\r\n' \
    >"$XDG_STATE_HOME/velora/WINDOWS/WIN.INI"

for command in tocrlf tolf samefile unbundle almanac bigtext gothic exec dialog saver pickapp compress \
    expand mkdisks install bmp-roundtrip desktop; do
    velora help "$command" >help.txt 2>&1 || fail "velora help $command: $(cat help.txt)"
    head -1 help.txt | grep -q "^usage: velora $command" || fail "velora help $command: $(head -3 help.txt)"
    for ask in --help -h; do
        velora "$command" "$ask" >asked.txt 2>&1 || fail "velora $command $ask failed"
        cmp -s help.txt asked.txt || fail "velora $command $ask differs from velora help $command"
    done
    sed -n -e '/^Examples\?:$/,$ s/^  \(velora .*\)/\1/p' \
        -e '/^Examples\?:$/,$ s/^  \(yes .* | velora .*\)/\1/p' help.txt |
        sed 's/  *#.*//' >examples.txt
    [ -s examples.txt ] || fail "velora help $command has no example"
    while IFS= read -r example; do
        case "$example" in
            *--png* | *--gif* | "velora saver" | "velora dialog" | *--headless*) ;;
            "velora saver"* | "velora dialog"* | "velora pickapp"* | "velora desktop"*) continue ;;  # these open a window
        esac
        sh -c "$example" </dev/null >out.txt 2>&1 || fail "example \"$example\": $(cat out.txt)"
    done <examples.txt
done
velora help nosuch >out.txt 2>&1
[ $? -eq 2 ] || fail "velora help nosuch: $(cat out.txt)"
velora dialog >out.txt 2>&1 || fail "velora dialog: $(cat out.txt)"
grep -q '^  FADE.SAV  *DIALOGBOX (1)$' out.txt || fail "velora dialog lists: $(cat out.txt)"
finish

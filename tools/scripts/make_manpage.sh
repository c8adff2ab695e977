#!/bin/sh
# Makes the man page velora(1) from the launcher's own help texts, so that the two never differ:
# `velora --help` becomes the synopsis and description, `velora help COMMAND` one section each.
# usage: make_manpage.sh VELORA VERSION OUTPUT
set -eu
velora=$1 version=$2 output=$3

# Help text as preformatted roff: backslashes escaped, no line read as a request.
preformatted() {
    echo ".nf"
    sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
    echo ".fi"
}

{
    echo ".TH VELORA 1 \"\" \"velora $version\" \"User Commands\""
    echo ".SH NAME"
    echo "velora \\- run Velora's add-on package from a Linux shell"
    echo ".SH SYNOPSIS"
    "$velora" --help | preformatted
    echo ".SH COMMANDS"
    for command in tocrlf tolf samefile unbundle almanac bigtext gothic exec dialog saver; do
        echo ".SS $command"
        "$velora" help "$command" | preformatted
    done
    echo ".SH FILES"
    echo "The Windows directory (WIN.INI, VELORA.INI, the command window's history VELORA.HIS)"
    echo "lives in \\fI\$XDG_STATE_HOME/velora/WINDOWS\\fR (default"
    echo "\\fI~/.local/state/velora/WINDOWS\\fR) unless \\fB\\-\\-windows\\-dir\\fR says otherwise."
} >"$output.new"
mv "$output.new" "$output"

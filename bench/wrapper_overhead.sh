#!/usr/bin/env bash
# What the ./velora wrapper adds to a command when nothing changed: runs `./velora almanac` and
# `build/bin/velora almanac` in turn, RUNS times each, and prints the medians and their difference
# in milliseconds. The goal is under 50 ms.
# usage: bench/wrapper_overhead.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
runs="${1:-21}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
cd "$work"
"$root/velora" almanac >/dev/null  # brings the build up to date first

milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

: >"$work/wrapped"
: >"$work/direct"
for ((i = 0; i < runs; i++)); do
    milliseconds "$root/velora" almanac >>"$work/wrapped"
    milliseconds "$root/build/bin/velora" almanac >>"$work/direct"
done
wrapped="$(median <"$work/wrapped")"
direct="$(median <"$work/direct")"
echo "runs: $runs"
echo "./velora almanac:         median $wrapped ms"
echo "build/bin/velora almanac: median $direct ms"
echo "wrapper overhead:         $((wrapped - direct)) ms (goal: under 50 ms)"

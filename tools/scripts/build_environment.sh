# Shared by ./velora and ./run-tests: makes sure the build dependencies are installed and that a
# build tree is configured and up to date. Build output goes to stderr so that a program's own
# output stays clean.

velora_packages=(cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev
                 libbenchmark-dev libpng-dev libgif-dev libsdl2-dev ncal xvfb xauth xdotool dos2unix
                 jdupes libarchive-tools libfreetype-dev xfonts-100dpi xfonts-base libedit-dev openbox
                 clang libclang-rt-14-dev mscompress imagemagick python3-pil)

# One query for the whole list: a package dpkg does not know is missing too.
velora_missing_packages() {
    local installed package missing=()
    installed="$(dpkg-query -W -f='${Package}:${Status}\n' "${velora_packages[@]}" 2>/dev/null |
        sed -n 's/:install ok installed$//p')"
    for package in "${velora_packages[@]}"; do
        grep -qx -- "$package" <<<"$installed" || missing+=("$package")
    done
    echo "${missing[@]}"
}

velora_ensure_packages() {
    local missing
    missing="$(velora_missing_packages)"
    [[ -z "$missing" ]] && return 0
    if [[ "$(id -u)" -ne 0 ]]; then
        echo "velora: missing build dependencies: $missing" >&2
        echo "velora: install them with: sudo apt-get install $missing" >&2
        return 1
    fi
    echo "velora: installing build dependencies: $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    { apt-get update -qq && apt-get install -y -qq $missing; } >&2
}

# velora_up_to_date <source dir> <build dir>
# True when the tree was built after the last change to any source file: nothing (not even a
# file added or removed, which changes its folder's time) is newer than the stamp that the last
# successful build left. This costs a few milliseconds where asking the build tool costs tenths
# of a second.
velora_up_to_date() {
    local source="$1" tree="$2"
    [[ -f "$tree/.velora-built" && -x "$tree/bin/velora" ]] || return 1
    [[ -z "$(find "$source" \( -path "$source/build*" -o -path "$source/.git" \) -prune -o \
        -newer "$tree/.velora-built" -print -quit)" ]]
}

# velora_announce_rebuild <build dir>
# Passes the build tool's output through and says once on stderr that something is rebuilt when
# a step does work. ninja re-checks the globbed folders on every run: that step is no work.
velora_announce_rebuild() {
    awk -v tree="$1" '{ print }
        !said && /^\[[0-9]+\/[0-9]+\]/ && !/Re-checking globbed directories/ {
            print "velora: rebuilding what changed in " tree > "/dev/stderr"; said = 1 }'
}

# velora_build <source dir> <build dir> <build type>
# A first build shows its progress; later ones say a word when there is work and stay quiet
# otherwise, printing the compiler's output only when something fails.
velora_build() {
    local source="$1" tree="$2" type="$3"
    if [[ ! -f "$tree/build.ninja" ]]; then
        echo "velora: configuring and building $tree ($type); the first build takes a few minutes" >&2
        cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" >&2
        cmake --build "$tree" >&2
        touch "$tree/.velora-built"
        return
    fi
    if [[ ! -w "$tree" ]]; then
        echo "velora: $tree is not writable for $(id -un), so what changed cannot be rebuilt;" \
             "ask its owner to run ./velora once, or use a clone of your own" >&2
        [[ -x "$tree/bin/velora" ]] && return 0
        return 1
    fi
    local log="$tree/last-build.log" started="$tree/.velora-building"
    touch "$started"
    local -
    set -o pipefail
    if ! cmake --build "$tree" 2>&1 | velora_announce_rebuild "$tree" >"$log"; then
        cat "$log" >&2
        echo "velora: the build failed (log: $log)" >&2
        return 1
    fi
    mv "$started" "$tree/.velora-built"
}

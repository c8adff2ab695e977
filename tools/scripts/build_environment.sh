# Shared by ./velora and ./run-tests: makes sure the build dependencies are installed and that a
# build tree is configured and up to date. Build output goes to stderr so that a program's own
# output stays clean.

velora_packages=(cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev
                 libbenchmark-dev libpng-dev libsdl2-dev ncal xvfb xauth xdotool dos2unix jdupes
                 libarchive-tools)

# VELLIB's tests: ImageMagick and Python's imaging library as peers for BMP files; clang with
# libFuzzer for the fuzz targets.
velora_packages+=(imagemagick python3-pil clang libclang-rt-14-dev)

velora_missing_packages() {
    local package missing=()
    for package in "${velora_packages[@]}"; do
        if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]]; then
            missing+=("$package")
        fi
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

# velora_build <source dir> <build dir> <build type>
# A first build shows its progress; later ones say a word when there is work and stay quiet
# otherwise, printing the compiler's output only when something fails.
velora_build() {
    local source="$1" tree="$2" type="$3"
    if [[ ! -f "$tree/build.ninja" ]]; then
        echo "velora: configuring and building $tree ($type); the first build takes a few minutes" >&2
        cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" >&2
        cmake --build "$tree" >&2
        return
    fi
    if ninja -C "$tree" -n 2>/dev/null | grep -q '^\['; then
        echo "velora: rebuilding what changed in $tree" >&2
    fi
    local log="$tree/last-build.log"
    if ! cmake --build "$tree" >"$log" 2>&1; then
        cat "$log" >&2
        echo "velora: the build failed (log: $log)" >&2
        return 1
    fi
}

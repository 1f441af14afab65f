#!/usr/bin/env bash
# Set-up, build and run of Tarnwick on Debian 12.
#   ./build.sh run    installs what is missing, builds and starts tarnwick
#   ./build.sh test   installs what is missing, builds and runs every test
#                     (a normal build, a sanitizer build and the fuzzers)
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the programs needs (xdg-open hands the read-me
# and the hole list to the desktop).
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation xdg-utils)
# What only the tests need: GoogleTest and Qt's private headers, clang and its
# sanitizer runtime for the fuzzers, a PDF printer and a PDF reader, the DXF
# and desktop-entry checkers, an X server with its window lister and a key sender for
# the tests that run the real programs, the screenshots and the benchmark.
TEST_PACKAGES=(libgtest-dev qt6-base-private-dev clang libclang-rt-14-dev cups cups-bsd printer-driver-cups-pdf
               poppler-utils python3-ezdxf desktop-file-utils xvfb xauth x11-utils xdotool)

install_missing() {  # packages...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)

build() {  # dir, extra cmake args...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
    run)
        install_missing "${RUN_PACKAGES[@]}"
        build build -DTARNWICK_TESTS=OFF
        exec build/dist/tarnwick
        ;;
    test)
        install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        export QT_QPA_PLATFORM=offscreen
        build build -DTARNWICK_TESTS=ON
        ctest --test-dir build --output-on-failure -j "$jobs"
        build build-asan -DTARNWICK_TESTS=ON -DTARNWICK_SANITIZE=ON
        ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"
        CXX=clang++ build build-fuzz -DTARNWICK_FUZZ=ON
        if [ -x shared/fuzz/run.sh ]; then shared/fuzz/run.sh build-fuzz 20; fi
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac

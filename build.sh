#!/usr/bin/env bash
# Set-up, build and run of Tarnwick on Debian 12.
#   ./build.sh run    installs what is missing, builds and starts tarnwick
#   ./build.sh test   installs what is missing, builds and runs every test
#                     (a normal build, a sanitizer build and the fuzzers)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev qt6-base-private-dev qt6-svg-dev libgl-dev libgtest-dev
          fonts-liberation xvfb xauth x11-utils cups cups-bsd printer-driver-cups-pdf poppler-utils python3-ezdxf
          desktop-file-utils)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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
        install_missing
        build build
        exec build/dist/tarnwick
        ;;
    test)
        install_missing
        export QT_QPA_PLATFORM=offscreen
        build build
        ctest --test-dir build --output-on-failure -j "$jobs"
        build build-asan -DTARNWICK_SANITIZE=ON
        ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"
        CXX=clang++ build build-fuzz -DTARNWICK_FUZZ=ON
        if [ -x shared/fuzz/run.sh ]; then shared/fuzz/run.sh build-fuzz 20; fi
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac

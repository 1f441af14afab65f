#!/bin/sh
# Start-up benchmark: the time from exec of tarnwick to its launcher window
# being mapped, beside a bare Qt dialog built from the same Qt, on an X
# display (a private Xvfb unless BENCH_DISPLAY names one). Medians of RUNS
# runs (default 15) after one warm-up run each, and the peak memory of both.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-15}

[ -x "$build/dist/tarnwick" ] || { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C "$build" tarnwick; }
cmake -S "$root/bench" -B "$build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build/bench" >/dev/null

xvfb_pid=
if [ -n "${BENCH_DISPLAY:-}" ]; then
    DISPLAY=$BENCH_DISPLAY
else
    n=91
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    DISPLAY=":$n"
    i=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
fi
export DISPLAY
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

measure() {  # title program: prints "median_ms median_peak_kB"
    "$build/bench/mapwait" 1 "$1" "$2" >/dev/null
    "$build/bench/mapwait" "$runs" "$1" "$2" | tail -n 1
}

set -- $(measure "Tarnwick" "$build/dist/tarnwick")
t_ms=$1 t_kb=$2
set -- $(measure "Bare dialog" "$build/bench/bare_dialog")
b_ms=$1 b_kb=$2

echo "runs each:        $runs (medians)"
echo "tarnwick:         $t_ms ms to the launcher mapped, peak $t_kb kB"
echo "bare Qt dialog:   $b_ms ms to the dialog mapped,   peak $b_kb kB"
awk -v t="$t_ms" -v b="$b_ms" -v tk="$t_kb" -v bk="$b_kb" \
    'BEGIN { printf "time ratio:       %.2f (goal: at most 1.5)\nmemory ratio:     %.2f\n", t / b, tk / bk }'

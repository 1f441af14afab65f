#!/bin/sh
# Start-up benchmark: the time from exec of tarnwick to its launcher window
# being mapped, beside a bare Qt dialog built from the same Qt, on an X
# display (a private Xvfb unless BENCH_DISPLAY names one). Medians of RUNS
# runs (default 15) after one warm-up run each, and the peak memory of both;
# also a bare dialog that shows one label, which sets up the fonts as any
# window with text must.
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
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

# The three programs take turns, so a busy machine slows them alike.
once() { "$build/bench/mapwait" 1 "$@" | head -n 1; }
once "Tarnwick" "$build/dist/tarnwick" >/dev/null
once "Bare dialog" "$build/bench/bare_dialog" >/dev/null
: >"$tmp/t"; : >"$tmp/b"; : >"$tmp/l"
i=0
while [ $i -lt "$runs" ]; do
    once "Tarnwick" "$build/dist/tarnwick" >>"$tmp/t"
    once "Bare dialog" "$build/bench/bare_dialog" >>"$tmp/b"
    once "Bare dialog" "$build/bench/bare_dialog" --label >>"$tmp/l"
    i=$((i + 1))
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
t_ms=$(median "$tmp/t" 1) t_kb=$(median "$tmp/t" 2)
b_ms=$(median "$tmp/b" 1) b_kb=$(median "$tmp/b" 2)
l_ms=$(median "$tmp/l" 1) l_kb=$(median "$tmp/l" 2)

echo "runs each:        $runs (medians)"
echo "tarnwick:         $t_ms ms to the launcher mapped, peak $t_kb kB"
echo "bare Qt dialog:   $b_ms ms to the dialog mapped,   peak $b_kb kB"
echo "  with a label:   $l_ms ms to the dialog mapped,   peak $l_kb kB (fonts set up)"
awk -v t="$t_ms" -v b="$b_ms" -v l="$l_ms" -v tk="$t_kb" -v bk="$b_kb" \
    'BEGIN { printf "time ratio:       %.2f (goal: at most 1.5); against the labelled dialog %.2f\nmemory ratio:     %.2f\n", t / b, t / l, tk / bk }'

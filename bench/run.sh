#!/bin/sh
# Start-up benchmark: the time from exec of tarnwick to its launcher window
# being mapped, beside a bare Qt dialog built from the same Qt, on an X
# display (a private Xvfb unless BENCH_DISPLAY names one). Medians of RUNS
# runs (default 15) after one warm-up run each, and the peak memory of both;
# also a bare dialog that shows one label, which sets up the fonts as any
# window with text must. Then the first opening of the largest calculator
# (the material calculator, the window with the most controls): from the
# click on its launcher button to its window mapped, and the program's CPU
# time over an idle second after it.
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
# The material calculator's button: second row, fifth from the left.
opening() { "$build/bench/mapwait" --click 225,-25 "Material Calculator" 1 "Tarnwick" "$build/dist/tarnwick" | head -n 1; }
once "Tarnwick" "$build/dist/tarnwick" >/dev/null
once "Bare dialog" "$build/bench/bare_dialog" >/dev/null
: >"$tmp/t"; : >"$tmp/b"; : >"$tmp/l"; : >"$tmp/o"
i=0
while [ $i -lt "$runs" ]; do
    once "Tarnwick" "$build/dist/tarnwick" >>"$tmp/t"
    once "Bare dialog" "$build/bench/bare_dialog" >>"$tmp/b"
    once "Bare dialog" "$build/bench/bare_dialog" --label >>"$tmp/l"
    opening >>"$tmp/o"
    i=$((i + 1))
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
t_ms=$(median "$tmp/t" 1) t_kb=$(median "$tmp/t" 2)
b_ms=$(median "$tmp/b" 1) b_kb=$(median "$tmp/b" 2)
l_ms=$(median "$tmp/l" 1) l_kb=$(median "$tmp/l" 2)
o_ms=$(median "$tmp/o" 3) o_kb=$(median "$tmp/o" 2) o_cpu=$(median "$tmp/o" 4)
o_cpu_max=$(sort -n -k4 "$tmp/o" | tail -n 1 | awk '{ print $4 }')

echo "runs each:        $runs (medians)"
echo "tarnwick:         $t_ms ms to the launcher mapped, peak $t_kb kB"
echo "bare Qt dialog:   $b_ms ms to the dialog mapped,   peak $b_kb kB"
echo "  with a label:   $l_ms ms to the dialog mapped,   peak $l_kb kB (fonts set up)"
echo "first opening:    $o_ms ms from the click to the material calculator mapped, peak $o_kb kB then"
echo "idle CPU:         $o_cpu ms in one idle second after it (at most $o_cpu_max ms)"
awk -v t="$t_ms" -v b="$b_ms" -v l="$l_ms" -v tk="$t_kb" -v bk="$b_kb" -v lk="$l_kb" -v o="$o_ms" \
    'BEGIN { printf "time ratio:       %.2f against the bare dialog (goal: at most 1.25), %.2f against the labelled one\n", t / b, t / l
             printf "memory ratio:     %.2f against the bare dialog (goal: at most 1.15), %.2f against the labelled one\n", tk / bk, tk / lk
             printf "opening ratio:    %.2f of the launcher'"'"'s start-up (goal: at most 0.5)\n", o / t }'

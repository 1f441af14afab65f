#!/bin/sh
# Runs each number fuzzer for SECONDS seconds; fails on the first finding.
# Usage: shared/fuzz/run.sh BUILD_DIR SECONDS
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Small generated seeds; the corpus lives only for this run.
mkdir -p "$work/fuzz_parse" "$work/fuzz_format" "$work/fuzz_real48"
i=0
for t in ".25.4" ". -12.5E-3 " ",1,5" ".1E500" ".1e" ".-." ".9.99999999999999999999"; do
  printf '%s' "$t" > "$work/fuzz_parse/seed$i"
  i=$((i + 1))
done
# Texts past 63 characters; a first byte of "-" picks the comma separator.
ones=$(printf '%070d' 0 | tr 0 1)
nines=$(printf '%0250d' 0 | tr 0 9)
blanks=$(printf '%70s' '')
for t in ".$ones" ".3${blanks}x" "-$nines,5" ".${blanks}-1.5E3"; do
  printf '%s' "$t" > "$work/fuzz_parse/seed$i"
  i=$((i + 1))
done
printf '\315\314\314\314\314\314\314\314\373\077\017\007\000' > "$work/fuzz_format/seed0"
printf '\000\000\000\000\000\000\000\200\377\177\022\022\001' > "$work/fuzz_format/seed1"
printf '\175\315\314\314\314\114\000\000\000\000\000\000\000\200\377\077' > "$work/fuzz_real48/seed0"

status=0
for f in fuzz_parse fuzz_format fuzz_real48; do
  exe="$build/shared/fuzz/$f"
  if [ ! -x "$exe" ]; then
    echo "$exe not built" >&2
    exit 2
  fi
  mkdir -p "$work/artifacts/$f"
  echo "== $f"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=256 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$f/" "$work/$f" 2>"$work/$f.log"; then
    tail -n 40 "$work/$f.log" >&2
    for a in "$work/artifacts/$f"/*; do
      [ -e "$a" ] && { echo "finding: $(basename "$a")" >&2; od -An -tx1 "$a" | head -n 8 >&2; }
    done
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$work/$f.log" || true
  fi
done
exit $status

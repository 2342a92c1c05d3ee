#!/bin/sh
# A batch run against cat writing the same bytes, in one interleaved series: vorkel --batch
# --seed 1 --output FILE on a phrase file of 4 sections of 50 ASCII modules, then cat of that
# output to a file, round by round; every output is removed before its run. Prints the fastest
# time of each and their ratio. `make bench` runs it; by hand:
#   sh bench/batch_vs_cat.sh       (VORKEL=build/bench/vorkel RUNS=7 SENTENCES=1000000)
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${RUNS:-7}
SENTENCES=${SENTENCES:-1000000}
VORKEL=${VORKEL:-$ROOT/build/bench/vorkel}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vorkel-batch-cat.XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

python3 "$ROOT/bench/make_grammars.py" "$WORK" 1 --ascii
"$VORKEL" --batch --seed 1 --output "$WORK/cat_in.txt" "$WORK/peer.Fzk" "$SENTENCES"

# nanoseconds COMMAND...: how long COMMAND took.
nanoseconds() {
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $((end - start))
}

best_vorkel= best_cat=
run=1
while [ "$run" -le "$RUNS" ]; do
  rm -f "$WORK/v.txt"
  t=$(nanoseconds "$VORKEL" --batch --seed 1 --output "$WORK/v.txt" "$WORK/peer.Fzk" "$SENTENCES")
  [ -z "$best_vorkel" ] || [ "$t" -lt "$best_vorkel" ] && best_vorkel=$t
  rm -f "$WORK/c.txt"
  t=$(nanoseconds sh -c 'exec cat "$1" >"$2"' cat "$WORK/cat_in.txt" "$WORK/c.txt")
  [ -z "$best_cat" ] || [ "$t" -lt "$best_cat" ] && best_cat=$t
  run=$((run + 1))
done
cmp -s "$WORK/v.txt" "$WORK/cat_in.txt" || { echo "the runs gave different text" >&2; exit 1; }

awk -v v="$best_vorkel" -v c="$best_cat" -v n="$SENTENCES" -v bytes="$(stat -c %s "$WORK/v.txt")" \
    -v runs="$RUNS" 'BEGIN {
  printf "batch run against cat, %d sentences (%d bytes), fastest of %d\n", n, bytes, runs
  printf "  vorkel --batch  %8.4f s\n  cat             %8.4f s\n  ratio           %8.2fx cat\n",
         v / 1e9, c / 1e9, v / c
}'

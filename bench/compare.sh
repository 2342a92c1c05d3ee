#!/bin/sh
# Whole-process comparison on one machine in one run: vorkel --batch against polygen,
# tracery-grammar (node), `par 80j` and `cat`, each writing its text to a file. Run by hand:
#   sh bench/compare.sh     (RUNS=5 SENTENCES=100000 LARGE=1000000 PEER_SECONDS=120 by default)
# It installs polygen and par (apt-get, as root) and tracery-grammar (npm, into a temp folder)
# when they are missing and writes one grammar of four slots of 50 alternatives in each peer's
# form. Each program then does the same work: SENTENCES sentences of that grammar written to a
# file by one process (polygen's -X makes them all from one load of its grammar); then again with
# LARGE sentences (0 leaves that series out). The programs run RUNS times in turn; the table gives
# each one's median wall time, the bytes it wrote, MB/s, its median peak memory, and how many
# times vorkel's time it takes for the same sentences. A peer still running after PEER_SECONDS
# is stopped and shown as not finished.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${RUNS:-5}
SENTENCES=${SENTENCES:-100000}
LARGE=${LARGE:-1000000}
PEER_SECONDS=${PEER_SECONDS:-120}
BUILD=${BUILD:-$ROOT/build/bench}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vorkel-compare.XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

say() { printf '%s\n' "$*" >&2; }

# --- the programs ------------------------------------------------------------------------------
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORKEL_BENCH=ON >/dev/null
cmake --build "$BUILD" --target vorkel >/dev/null
VORKEL=$BUILD/vorkel

POLYGEN=$(command -v polygen || echo /usr/games/polygen)
if [ ! -x "$POLYGEN" ] || ! command -v par >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    say "installing polygen and par"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq polygen par >/dev/null || true
  fi
fi
[ -x "$POLYGEN" ] || POLYGEN=
command -v par >/dev/null || say "par is not installed: left out"
[ -n "$POLYGEN" ] || say "polygen is not installed: left out"

TRACERY=
if command -v node >/dev/null && command -v npm >/dev/null; then
  mkdir -p "$WORK/tracery"
  if (cd "$WORK/tracery" && npm install --silent --no-audit --no-fund tracery-grammar >/dev/null 2>&1); then
    TRACERY=$WORK/tracery/generate.js
    cat >"$TRACERY" <<'EOF'
// Writes COUNT sentences of the grammar's origin, one a line, from a fixed seed, in steps of
// 10000 sentences. A grammar keeps a record of every use of its symbols, which fills node's heap
// near 1,000,000 sentences, so each step makes the grammar anew from the parsed file.
const fs = require('fs');
const tracery = require(__dirname + '/node_modules/tracery-grammar');
const [grammarPath, count, outPath] = process.argv.slice(2);
let seed = 1;
tracery.setRng(() => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; });
const rules = JSON.parse(fs.readFileSync(grammarPath, 'utf8'));
const out = fs.openSync(outPath, 'w');
for (let done = 0; done < Number(count);) {
  const grammar = tracery.createGrammar(rules);
  const step = [];
  for (; step.length < 10000 && done < Number(count); done++) step.push(grammar.flatten('#origin#'));
  fs.writeSync(out, step.join('\n') + '\n');
}
fs.closeSync(out);
EOF
  fi
fi
[ -n "$TRACERY" ] || say "tracery-grammar could not be installed: left out"

# Empty C++ programs, the floor of peak memory: one with nothing, one that loads the standard
# library as every C++ program that uses it does.
printf 'int main() { return 0; }\n' >"$WORK/empty.cc"
c++ -O2 -o "$WORK/empty" "$WORK/empty.cc"
printf '#include <cstdio>\n#include <string>\nint main(int, char** v) { std::string s(v[0]); return std::puts(s.c_str()) < 0; }\n' >"$WORK/stdlib.cc"
c++ -O2 -o "$WORK/stdlib" "$WORK/stdlib.cc"

python3 "$ROOT/bench/make_grammars.py" "$WORK"
SAMPLE=$ROOT/sample/Tarvakki.Fzk

# --- measuring ---------------------------------------------------------------------------------
# measure NAME OUTPUT COMMAND...: appends "NAME microseconds peak_KiB output_bytes" to results,
# or "NAME -" when the command failed or was stopped.
measure() {
  name=$1 output=$2
  shift 2
  start=$(date +%s%N)
  if /usr/bin/time -f %M -o "$WORK/peak" "$@"; then
    end=$(date +%s%N)
    echo "$name $(((end - start) / 1000)) $(tail -n 1 "$WORK/peak") $(stat -c %s "$output")" \
      >>"$WORK/results"
  else
    say "$name did not finish"
    echo "$name -" >>"$WORK/results"
  fi
}

# A peer's run, stopped after PEER_SECONDS.
peer() {
  name=$1 output=$2
  shift 2
  measure "$name" "$output" timeout "$PEER_SECONDS" "$@"
}

# series COUNT: every program RUNS times in turn on COUNT sentences, then the table.
series() {
  count=$1
  "$VORKEL" --batch --seed 1 --output "$WORK/cat_in.txt" "$WORK/peer.Fzk" "$count"
  # par gets sentences of the same grammar, one a line, a blank line after every sixth. With p0
  # s0 it takes no common prefix or suffix from the lines (their full stops), which would leave
  # paragraphs it cannot justify: it stopped there with an error.
  python3 - "$WORK/peer.json" "$count" "$WORK/par_in.txt" <<'EOF'
import json, random, sys
grammar = json.load(open(sys.argv[1], encoding="utf-8"))
rng = random.Random(1)
with open(sys.argv[3], "w", encoding="utf-8") as out:
    for n in range(int(sys.argv[2])):
        out.write(" ".join(rng.choice(grammar["t%d" % s]) for s in range(1, 5)) + "\n")
        if n % 6 == 5:
            out.write("\n")
EOF
  : >"$WORK/results"
  run=1
  while [ "$run" -le "$RUNS" ]; do
    say "$count sentences: round $run of $RUNS"
    (cd "$WORK" && rm -f v1.txt v2.txt p.txt t.txt j.txt c.txt)
    measure vorkel-sample "$WORK/v1.txt" \
      "$VORKEL" --batch --seed 1 --output "$WORK/v1.txt" "$SAMPLE" "$count"
    measure vorkel-peer "$WORK/v2.txt" \
      "$VORKEL" --batch --seed 1 --output "$WORK/v2.txt" "$WORK/peer.Fzk" "$count"
    [ -z "$POLYGEN" ] || peer polygen "$WORK/p.txt" \
      "$POLYGEN" -seed 1 -X "$count" -o "$WORK/p.txt" "$WORK/peer.grm"
    [ -z "$TRACERY" ] || peer tracery-grammar "$WORK/t.txt" \
      node "$TRACERY" "$WORK/peer.json" "$count" "$WORK/t.txt"
    ! command -v par >/dev/null || peer "par-80j" "$WORK/j.txt" \
      sh -c 'exec par 80j p0 s0 <"$1" >"$2"' par "$WORK/par_in.txt" "$WORK/j.txt"
    measure cat "$WORK/c.txt" sh -c 'exec cat "$1" >"$2"' cat "$WORK/cat_in.txt" "$WORK/c.txt"
    measure empty-c++ "$WORK/empty.cc" "$WORK/empty"
    measure empty-stdlib "$WORK/stdlib.cc" sh -c 'exec "$1" >/dev/null' stdlib "$WORK/stdlib"
    run=$((run + 1))
  done
  table "$count"
  rm -f "$WORK"/*.txt
}

# Each program's median time and peak memory, its bytes, MB/s, and how many times vorkel-peer's
# time it takes for the same sentences.
table() {
  awk -v count="$1" -v limit="$PEER_SECONDS" '
  function median(a, key, count,   i, j, v, tmp) {
    for (i = 1; i <= count; i++) tmp[i] = a[key, i]
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (tmp[j] < tmp[i]) { v = tmp[i]; tmp[i] = tmp[j]; tmp[j] = v }
    return count % 2 ? tmp[(count + 1) / 2] : (tmp[count / 2] + tmp[count / 2 + 1]) / 2
  }
  {
    if (!($1 in order)) { order[$1] = ++programs; name[programs] = $1 }
    if ($2 == "-") { unfinished[$1] = 1; next }
    n[$1]++; t[$1, n[$1]] = $2; m[$1, n[$1]] = $3; bytes[$1] = $4
  }
  END {
    for (p = 1; p <= programs; p++) if (n[k = name[p]]) { mt[k] = median(t, k, n[k]); mm[k] = median(m, k, n[k]) }
    printf "\n%d sentences, the medians of the finished runs\n", count
    printf "%-16s %10s %12s %10s %10s %12s\n", "program", "seconds", "bytes", "MB/s", "peak KiB", "x vorkel"
    for (p = 1; p <= programs; p++) {
      k = name[p]
      if (unfinished[k]) { printf "%-16s not finished in %d s (or failed) in some round\n", k, limit; continue }
      if (k ~ /^empty/) { printf "%-16s %10.4f %12s %10s %10d\n", k, mt[k] / 1e6, "", "", mm[k]; continue }
      ratio = k != "vorkel-peer" ? sprintf("%.1fx", mt[k] / mt["vorkel-peer"]) : ""
      printf "%-16s %10.4f %12d %10.1f %10d %12s\n", k, mt[k] / 1e6, bytes[k], bytes[k] / mt[k], mm[k], ratio
    }
    printf "peak memory of vorkel-peer above empty-c++: %d KiB, above empty-stdlib: %d KiB\n", mm["vorkel-peer"] - mm["empty-c++"], mm["vorkel-peer"] - mm["empty-stdlib"]
  }' "$WORK/results"
}

series "$SENTENCES"
[ "$LARGE" -le 0 ] || series "$LARGE"

# --- in a terminal ---------------------------------------------------------------------------
if command -v tmux >/dev/null; then
  python3 "$ROOT/bench/terminal_times.py" "$VORKEL" "$ROOT/sample" 5000 "$RUNS"
else
  say "tmux is not installed: start-up and the interactive run are not timed"
fi

#!/usr/bin/env bash
# Hunts rare crashes of the painting loop (not part of the test command: it runs for hours).
# Each round opens a packaged picture in the headless runner, paints it with seeded random taps
# and drags, leaves it with the back key once on the way (a save), quits (another save), then
# opens the same data folder again and paints on: open, paint, save, quit, reopen.
#
#   scripts/crash-hunt.sh [--runs N] [--build DIR] [--seed S] [--out DIR]
#     --runs   rounds (default 2000); a round is two runs of the program
#     --build  build tree with the headless runner (default build/dev, the sanitizer build; a
#              Release tree, e.g. build/release, hunts without the sanitizers' timing)
#     --seed   first round's seed (default 1); round i uses seed S + i, so a find is replayed
#              with --seed of its round and --runs 1
#     --out    where finds are kept (default build/crash-hunt)
# Core dumps are switched on (ulimit -c unlimited); where the system writes them is its own
# setting (/proc/sys/kernel/core_pattern). A run that ends on a signal, a sanitizer report or an
# exit code other than 0 and 1 (a run killed after 300 s included) is a find: its script, its data folder and its output are kept
# in OUT/find-<round>-<run>/. At the end one line gives the figures: rounds, runs, finds.
set -uo pipefail
cd "$(dirname "$0")/.."

RUNS=2000
BUILD=build/dev
SEED=1
OUT=build/crash-hunt
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=${2:?}; shift 2 ;;
    --build) BUILD=${2:?}; shift 2 ;;
    --seed) SEED=${2:?}; shift 2 ;;
    --out) OUT=${2:?}; shift 2 ;;
    *) echo "crash-hunt.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
BIN="$BUILD/app/hueberry-headless"
if [ ! -x "$BIN" ]; then
  echo "crash-hunt.sh: no headless runner at $BIN (build the hueberry-headless target)" >&2
  exit 2
fi
ulimit -c unlimited 2>/dev/null || echo "crash-hunt.sh: core dumps could not be switched on" >&2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
mkdir -p "$OUT"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/hueberry-crash-hunt.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

PICTURES=(animal_01 animal_02 place_01 place_02 flower_01 pattern_01)

# The script of one run: wait for the picture, then taps and drags over the picture's part of
# the screen, with the back key once in the middle. $1 seed, $2 run (1 or 2).
write_script() {
  python3 - "$1" "$2" <<'EOF'
import random, sys
seed, run = int(sys.argv[1]), int(sys.argv[2])
r = random.Random(seed * 2 + run)
print("wait-log is ready to paint")
print("frames 2")
for i in range(r.randint(20, 60)):
    x, y = r.randint(20, 628), r.randint(300, 1000)
    k = r.random()
    if k < 0.75:
        print("tap %d %d" % (x, y))
    elif k < 0.9:
        print("drag %d %d %d %d %.2f" % (x, y, r.randint(20, 628), r.randint(300, 1000),
                                         r.uniform(0.05, 0.4)))
    else:
        print("frames %d" % r.randint(1, 20))
    if i == 10:
        print("key escape")
        print("wait 0.3")
print("wait 0.5")
EOF
}

finds=0
runs=0
for ((round = 0; round < RUNS; round++)); do
  seed=$((SEED + round))
  picture=${PICTURES[$((seed % ${#PICTURES[@]}))]}
  data="$WORK/data-$round"
  rm -rf "$data"
  for run in 1 2; do
    script="$WORK/script-$round-$run.txt"
    write_script "$seed" "$run" >"$script"
    output="$WORK/out-$round-$run.txt"
    HUEBERRY_DATA_DIR="$data" timeout -s KILL 300 "$BIN" --script "$script" \
      --picture "$picture" >"$output" 2>&1
    rc=$?
    runs=$((runs + 1))
    if [ $rc -gt 1 ] || grep -qE "ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:" "$output"; then
      finds=$((finds + 1))
      keep="$OUT/find-$seed-$run"
      rm -rf "$keep"
      mkdir -p "$keep"
      cp "$script" "$output" "$keep/"
      [ -d "$data" ] && cp -r "$data" "$keep/data"
      echo "crash-hunt: round $round (seed $seed, $picture, run $run) ended with $rc; kept in $keep" >&2
    fi
  done
  rm -rf "$data"
done
echo "crash-hunt: rounds $RUNS, runs $runs, finds $finds (build $BUILD)"
[ "$finds" -eq 0 ]

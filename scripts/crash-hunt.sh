#!/usr/bin/env bash
# Hunts rare crashes of the painting loop (not part of the test command: it runs for hours).
# Each round opens a packaged picture in the headless runner, paints it with seeded random taps
# and drags, leaves it with the back key once on the way (a save), quits (another save), then
# opens the same data folder again and paints on: open, paint, save, quit, reopen.
#
#   scripts/crash-hunt.sh [--runs N] [--jobs J] [--minutes M] [--build DIR] [--seed S] [--out DIR]
#     --runs   rounds (default 2000); a round is two runs of the program
#     --jobs   rounds run at the same time (default 1), each with its own data folder; the
#              rounds and their seeds are the same whatever the count
#     --minutes  starts no round after M minutes (default: no limit); the rounds under way
#              finish and the figures count the rounds run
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
JOBS=1
MINUTES=0
BUILD=build/dev
SEED=1
OUT=build/crash-hunt
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=${2:?}; shift 2 ;;
    --jobs) JOBS=${2:?}; shift 2 ;;
    --minutes) MINUTES=${2:?}; shift 2 ;;
    --build) BUILD=${2:?}; shift 2 ;;
    --seed) SEED=${2:?}; shift 2 ;;
    --out) OUT=${2:?}; shift 2 ;;
    *) echo "crash-hunt.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
case "$JOBS" in
  '' | *[!0-9]* | 0) echo "crash-hunt.sh: --jobs needs a count of 1 or more" >&2; exit 2 ;;
esac
case "$MINUTES" in
  '' | *[!0-9]*) echo "crash-hunt.sh: --minutes needs a whole number" >&2; exit 2 ;;
esac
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

# One round: two runs on one data folder. Writes "<runs> <finds>" to its result file, which
# the parent adds up (a round runs in its own process when --jobs is more than 1).
run_round() {
  local round=$1 seed picture data run script output rc finds=0 runs=0 keep
  seed=$((SEED + round))
  picture=${PICTURES[$((seed % ${#PICTURES[@]}))]}
  data="$WORK/data-$round"
  rm -rf "$data"
  for run in 1 2; do
    script="$WORK/script-$round-$run.txt"
    if ! write_script "$seed" "$run" >"$script"; then
      echo "crash-hunt: round $round (seed $seed, run $run): its script could not be written" >&2
      break
    fi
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
    rm -f "$script" "$output"
  done
  rm -rf "$data"
  echo "$runs $finds" >"$WORK/result-$round"
}

running=0
started=0
deadline=0
[ "$MINUTES" -gt 0 ] && deadline=$((SECONDS + MINUTES * 60))
for ((round = 0; round < RUNS; round++)); do
  if [ "$deadline" -gt 0 ] && [ "$SECONDS" -ge "$deadline" ]; then
    echo "crash-hunt: $MINUTES minutes are up after $round rounds started" >&2
    break
  fi
  started=$((started + 1))
  if [ $((round % 100)) -eq 0 ] && [ "$round" -gt 0 ]; then
    echo "crash-hunt: $round rounds started" >&2
  fi
  if [ "$JOBS" -eq 1 ]; then
    run_round "$round"
    continue
  fi
  if [ "$running" -ge "$JOBS" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_round "$round" &
  running=$((running + 1))
done
wait

finds=0
runs=0
rounds=0
for ((round = 0; round < started; round++)); do
  if read -r r f <"$WORK/result-$round" 2>/dev/null; then
    runs=$((runs + r))
    finds=$((finds + f))
    rounds=$((rounds + 1))
  else
    echo "crash-hunt: round $round (seed $((SEED + round))) left no result" >&2
  fi
done
echo "crash-hunt: rounds $rounds of $RUNS, runs $runs, finds $finds (build $BUILD, jobs $JOBS)"
[ "$finds" -eq 0 ] && [ "$rounds" -eq "$started" ]

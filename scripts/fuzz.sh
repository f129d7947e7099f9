#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp) with clang and runs each one:
#   1. replays its seed corpus (fuzz/corpus/<target>/) and its past crashes
#      (fuzz/crashes/<target>/, kept once fixed), then
#   2. a bounded run (-seed=1, a fixed number of inputs).
# scripts/fuzz.sh --warn-on-new      as above, but a find of step 2 is reported, not a failure:
#                                      the same seed does not always give the same inputs (the
#                                      run's coverage depends on more than the seed), so the test
#                                      command fails only on the replayed seeds and past crashes.
# scripts/fuzz.sh --campaign SECONDS   runs each target for SECONDS with -fork instead of step 2,
#                                      keeping what it learns in build/fuzz/campaign/<target>/.
# Any crash, leak, timeout, out-of-memory or broken invariant fails the script; the input is
# written to build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

CAMPAIGN_SECONDS=""
ONLY=""
WARN_ON_NEW=""
while [ $# -gt 0 ]; do
  case "$1" in
    --campaign) CAMPAIGN_SECONDS=${2:?--campaign needs a number of seconds}; shift 2 ;;
    --only) ONLY=${2:?--only needs a target name}; shift 2 ;;
    --warn-on-new) WARN_ON_NEW=1; shift ;;
    *) echo "fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

BUILD_DIR=${HUEBERRY_FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${HUEBERRY_JOBS:-$(nproc)}
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi

CC=${HUEBERRY_FUZZ_CC:-clang} CXX=${HUEBERRY_FUZZ_CXX:-clang++} \
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHUEBERRY_FUZZ=ON -DHUEBERRY_TESTS=OFF -DHUEBERRY_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_all -j "$JOBS"

# Inputs per target for the bounded run: about 20-30 s each on the development machine.
declare -A RUNS=(
  [picture]=500000
  [image_codecs]=2500000
  [config]=80000
  [records]=200000
  [prefs]=100000
  [dynamic]=1800000
  [text]=1200000
  [http_date]=1200000
  [theme_bundle]=200000
  [wallet]=200000
  [manifest]=200000
)
# Largest input: JSON readers 256 KB, containers and images 1 MB.
declare -A MAX_LEN=(
  [picture]=1048576
  [image_codecs]=1048576
  [config]=1048576
  [theme_bundle]=1048576
)

COMMON=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=0)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  if [ -n "$ONLY" ] && [ "$ONLY" != "$name" ]; then continue; fi
  bin="$BUILD_DIR/fuzz/fuzz_$name"
  artifacts="$BUILD_DIR/artifacts/$name"
  mkdir -p "$artifacts"
  args=("${COMMON[@]}" -max_len="${MAX_LEN[$name]:-262144}" -artifact_prefix="$artifacts/")
  if [ -f "fuzz/dict/$name.dict" ]; then args+=(-dict="fuzz/dict/$name.dict"); fi
  seeds=()
  for d in "fuzz/corpus/$name" "fuzz/crashes/$name"; do
    if [ -d "$d" ] && [ -n "$(ls -A "$d")" ]; then seeds+=("$d"); fi
  done
  log="$BUILD_DIR/fuzz-$name.log"
  start=$(date +%s)

  # Replay: every seed and past crash once.
  replay=()
  for d in "${seeds[@]}"; do replay+=("$d"/*); done
  if [ ${#replay[@]} -gt 0 ] && ! "$bin" "${args[@]}" -runs=1 "${replay[@]}" >"$log" 2>&1; then
    echo "fuzz: $name: replaying the corpus failed; see $log" >&2
    tail -n 30 "$log" >&2
    failed+=("$name")
    continue
  fi

  # The working corpus lives in the build folder; the committed seed folders are only read.
  if [ -n "$CAMPAIGN_SECONDS" ]; then
    work="$BUILD_DIR/campaign/$name"
    mkdir -p "$work"
    run=(-max_total_time="$CAMPAIGN_SECONDS" -fork="$JOBS" -ignore_crashes=0)
  else
    work="$BUILD_DIR/corpus-run/$name"
    rm -rf "$work"
    mkdir -p "$work"
    run=(-seed=1 -runs="${RUNS[$name]:-100000}")
  fi
  if ! "$bin" "${args[@]}" "${run[@]}" "$work" "${seeds[@]}" >>"$log" 2>&1; then
    echo "fuzz: $name: failed; the input is in $artifacts, the log in $log" >&2
    grep -E "ERROR|SUMMARY|invariant|runtime error" "$log" | head -n 10 >&2 || true
    if [ -n "$WARN_ON_NEW" ]; then
      echo "fuzz: $name: WARNING: a new find; fix it and add the input to fuzz/crashes/$name/" >&2
    else
      failed+=("$name")
    fi
    continue
  fi
  echo "fuzz: $name: ok in $(( $(date +%s) - start )) s"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed targets: ${failed[*]}" >&2
  exit 1
fi

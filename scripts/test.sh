#!/usr/bin/env bash
# Checks the layers' includes, installs what is needed, builds every test suite with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings as errors) and runs them all with
# ctest, then the tests that start threads with ThreadSanitizer, then the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
# Before the long build: an include that reaches an upper layer fails at once.
bash scripts/check-layers-test.sh
bash scripts/check-layers.sh
bash scripts/install-deps.sh

BUILD_DIR=${HUEBERRY_TEST_BUILD_DIR:-build/test}
JOBS=${HUEBERRY_JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DHUEBERRY_SANITIZE=ON -DHUEBERRY_WERROR=ON -DHUEBERRY_TESTS=ON -DHUEBERRY_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
# The ASan tests' environment, for ctest's run only. intercept_tls_get_addr=0: the leak
# checker's record of dynamic thread-local blocks has been seen to hold a bogus range after the
# GL driver's libraries are loaded, and its exit-time scan then crashes. Those blocks stay
# reachable through the thread's own block table, so leaks are still found without the record.
(
  export TZ=UTC LC_ALL=C
  export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
  export UBSAN_OPTIONS=print_stacktrace=1
  cd "$BUILD_DIR"
  ctest --output-on-failure -j "$JOBS" --timeout 300 "$@"
)
# The tests that start threads, under ThreadSanitizer (build/tsan): a data race fails them.
bash scripts/tsan.sh
# The parsers of outside input under libFuzzer (clang): corpus replay and a bounded run each.
bash scripts/fuzz.sh --warn-on-new

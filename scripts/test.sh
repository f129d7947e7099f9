#!/usr/bin/env bash
# Checks the layers' includes, installs what is needed, builds every test suite with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings as errors) and runs them all with
# ctest.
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
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" --timeout 300 "$@"
cd - >/dev/null
# The parsers of outside input under libFuzzer (clang): corpus replay and a bounded run each.
bash scripts/fuzz.sh --warn-on-new

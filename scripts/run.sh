#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a 648 by 1152 window.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD_DIR=${HUEBERRY_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHUEBERRY_TESTS=OFF -DHUEBERRY_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target hueberry
exec "$BUILD_DIR/app/hueberry" "$@"

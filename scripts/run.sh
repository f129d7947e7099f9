#!/usr/bin/env bash
# Installs what is needed, builds the game and its headless runner, starts the local content
# servers and the game in a 648 by 1152 window (smaller, same shape, on a smaller display).
# Extra arguments go to the game; without any, it opens the sample picture animal_01 in the
# painting view (there is no home screen yet to pick one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD_DIR=${HUEBERRY_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHUEBERRY_TESTS=OFF -DHUEBERRY_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target hueberry hueberry-headless \
  hueberry-content-builder hueberry-content-server

# The content servers (primary and backup) run on loopback beside the game, serving the
# content tree built from content/ and the pictures.
"$BUILD_DIR/tools/content-builder/hueberry-content-builder" --root "$PWD" --no-resources \
  --tree "$BUILD_DIR/content-server"
"$BUILD_DIR/tools/content-server/hueberry-content-server" --root "$BUILD_DIR/content-server" \
  --primary-port 18080 --backup-port 18081 &
CONTENT_SERVER_PID=$!
trap 'kill "$CONTENT_SERVER_PID" 2>/dev/null' EXIT
"$BUILD_DIR/app/hueberry" "$@"

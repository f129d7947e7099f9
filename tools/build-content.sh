#!/usr/bin/env bash
# Rebuilds our content from its sources in content/config (plus the pictures that exist):
#   resources/Data/ConfigData, resources/Data/Language   (committed, the built-in package)
#   build/content-server/Hueberry/...                    (the served tree, not committed)
# Extra arguments go to the builder (e.g. --tree DIR, --no-resources).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${HUEBERRY_TOOLS_BUILD_DIR:-build/tools}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHUEBERRY_TESTS=OFF -DHUEBERRY_BENCH=OFF > /dev/null
cmake --build "$BUILD_DIR" -j "${HUEBERRY_JOBS:-4}" --target hueberry-content-builder
exec "$BUILD_DIR/tools/content-builder/hueberry-content-builder" --root "$PWD" "$@"

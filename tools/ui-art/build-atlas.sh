#!/usr/bin/env bash
# Rebuilds resources/UI/Atlas/ui_main.png + ui_main.json from the procedurally drawn art.
#   bash tools/ui-art/build-atlas.sh [BUILD_DIR]     (default build/dev)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/dev}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target hueberry-ui-art hueberry-atlas-packer -j 4
src="$(mktemp -d)"
trap 'rm -rf "$src"' EXIT
"$build/tools/ui-art/hueberry-ui-art" "$src"
"$build/tools/atlas-packer/hueberry-atlas-packer" "$src" "$root/resources/UI/Atlas" ui_main

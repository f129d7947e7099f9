#!/usr/bin/env bash
# Rebuilds resources/UI/Atlas/ui_main.png + ui_main.json: the shapes our own art tool draws
# (main.cpp) and the icons of the icon table (icons.tsv) from the Lucide set, rasterised with
# rsvg-convert. The result is byte-identical for the same sources; never edit it by hand.
#   bash tools/ui-art/build-atlas.sh [BUILD_DIR]     (default build/dev)
# Needs node/npm and rsvg-convert: bash scripts/install-deps.sh --art
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tools/ui-art"
build="${1:-$root/build/dev}"
for tool in node npm rsvg-convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-atlas: $tool is missing (bash scripts/install-deps.sh --art)" >&2
    exit 1
  fi
done
icons="$here/node_modules/@iconify-json/lucide/icons.json"
if [ ! -f "$icons" ]; then
  npm ci --prefix "$here" --no-audit --no-fund
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target hueberry-ui-art hueberry-atlas-packer -j 3
src="$(mktemp -d)"
trap 'rm -rf "$src"' EXIT
"$build/tools/ui-art/hueberry-ui-art" "$src"
node "$here/write-icon-svgs.mjs" "$here/icons.tsv" "$icons" "$src"
for svg in "$src"/*.svg; do
  png="${svg%.svg}.png"
  if [ -e "$png" ]; then
    echo "build-atlas: $(basename "$png") is both a shape and an icon" >&2
    exit 1
  fi
  rsvg-convert --width 64 --height 64 --format png --output "$png" "$svg"
  rm "$svg"
done
"$build/tools/atlas-packer/hueberry-atlas-packer" "$src" "$root/resources/UI/Atlas" ui_main

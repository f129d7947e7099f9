#!/usr/bin/env bash
# Rebuilds every sample picture from its source: builds the picture tools, draws the art,
# makes the packed pictures (resources/ImageDatas/*.pdata) and the served pictures
# (content/server-pictures/*.npic + thumbnails), and checks every file with the game's own
# reader and analysis. Any broken rule stops the build with a non-zero exit.
#
#   bash tools/build-pictures.sh [--jobs N]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS=4
if [[ "${1:-}" == "--jobs" ]]; then JOBS="$2"; fi
BUILD="$ROOT/build/pictures"
ART="$BUILD/art"
PACKED="$ROOT/resources/ImageDatas"
SERVED="$ROOT/content/server-pictures"
# Limits of a good sample picture (paintable areas, palette colours).
LIMITS=(--areas 30,400 --colors 8,20 --min-area 20)
# XOR key of the served files; the game reads the key from each file.
SERVED_KEY=0x5A

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUEBERRY_TESTS=OFF \
  -DHUEBERRY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target art-gen picture-maker picture-info

rm -rf "$ART"
"$BUILD/tools/art-gen/art-gen" "$ART" --sheet "$BUILD/contact-sheet.png"

PACKED_IDS=()
for class in animal flower place pattern; do
  for n in 01 02 03 04 05 06; do PACKED_IDS+=("${class}_$n"); done
done
SERVED_IDS=(animal_07 flower_07 daily_01 daily_02 daily_03 daily_04 xmas_01 xmas_02)

mkdir -p "$PACKED" "$SERVED"
rm -f "$PACKED"/*.pdata "$SERVED"/*.npic "$SERVED"/*.png

MAKER="$BUILD/tools/picture-maker/picture-maker"
jobs_file="$BUILD/jobs.txt"
: >"$jobs_file"
for id in "${PACKED_IDS[@]}"; do
  echo "$MAKER --id $id --line $ART/${id}_line.png --color $ART/${id}_color.png" \
       "--out $PACKED/$id.pdata ${LIMITS[*]}" >>"$jobs_file"
done
for id in "${SERVED_IDS[@]}"; do
  extra=""
  # One served picture reveals its finished artwork instead of flat colours.
  if [[ "$id" == "daily_01" ]]; then
    extra="--original $ART/${id}_color.png --use-origin-colors"
  fi
  echo "$MAKER --id $id --line $ART/${id}_line.png --color $ART/${id}_color.png" \
       "--out $SERVED/$id.npic --xor-key $SERVED_KEY --thumbnail $SERVED/$id.png" \
       "${LIMITS[*]} $extra" >>"$jobs_file"
done
xargs -P "$JOBS" -I{} bash -c '{}' <"$jobs_file"

# Every file once more, as the game will read it.
"$BUILD/tools/picture-info/picture-info" --check "${LIMITS[@]}" "$PACKED"/*.pdata \
  "$SERVED"/*.npic >"$BUILD/picture-info.json"
echo "build-pictures: ${#PACKED_IDS[@]} packed and ${#SERVED_IDS[@]} served pictures are sound"

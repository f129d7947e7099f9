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
# Limits of a good sample picture (paintable areas, palette colours, and the smallest area and
# inner radius that can still be tapped with the picture fitted to the screen).
LIMITS=(--areas 40,400 --colors 8,20 --min-area 20 --min-radius 6)
# XOR key of the served files; the game reads the key from each file.
SERVED_KEY=0x5A

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUEBERRY_TESTS=OFF \
  -DHUEBERRY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target art-gen picture-maker picture-info

rm -rf "$ART"
"$BUILD/tools/art-gen/art-gen" "$ART" --jobs "$JOBS" --sheet "$BUILD/contact-sheet.png"

PACKED_IDS=()
for class in animal flower place pattern; do
  for n in 01 02 03 04 05 06; do PACKED_IDS+=("${class}_$n"); done
done
# Every other scene is served (the catalogue's downloads, the daily and the seasonal pictures).
SERVED_IDS=()
for line in "$ART"/*_line.png; do
  id="$(basename "$line" _line.png)"
  [[ " ${PACKED_IDS[*]} " == *" $id "* ]] || SERVED_IDS+=("$id")
done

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
# The painting engine numbers colours largest area first: colour 1 must be real content, not a
# plain white ground (which the maker leaves unpainted when it touches the border).
python3 - "$BUILD/picture-info.json" "$PACKED"/*.pdata "$SERVED"/*.npic <<'EOF'
import json, os, sys
reports = json.load(open(sys.argv[1]))
bad = [os.path.basename(f) for f, r in zip(sys.argv[2:], reports)
       if r["groups"] and r["groups"][0]["color"] == "#FFFFFF"]
if bad:
    sys.exit("build-pictures: colour 1 is the white ground in " + ", ".join(bad))
EOF
echo "build-pictures: ${#PACKED_IDS[@]} packed and ${#SERVED_IDS[@]} served pictures are sound"

#!/usr/bin/env bash
# Installs every Debian package Hueberry needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
#   bash scripts/install-deps.sh [--art]
# --art also installs what rebuilding the interface atlas needs (tools/ui-art/build-atlas.sh):
# node with npm, and the icon set through npm.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
art=0
if [ "${1:-}" = "--art" ]; then
  art=1
fi

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libpng-dev libturbojpeg0-dev
  libfreetype-dev libharfbuzz-dev libicu-dev
  nlohmann-json3-dev
  libzip-dev zlib1g-dev
  libcurl4-openssl-dev libssl-dev
  libimgui-dev libstb-dev
  # The desktop bridge's video muxer; Debian's libavcodec brings its H.264 encoder (libx264).
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev
  xvfb xauth
  fonts-quicksand librsvg2-bin
  clang libclang-rt-14-dev
)
if [ "$art" -eq 1 ] && ! command -v npm >/dev/null; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$art" -eq 1 ]; then
  npm ci --prefix "$root/tools/ui-art" --no-audit --no-fund
fi

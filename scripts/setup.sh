#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages. Safe to run again:
# packages that are already installed are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libfmt-dev libcli11-dev libshp-dev libxml2-dev libxml2-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev xvfb xauth xdotool x11-apps netpbm
  pxlib-dev
  libgdal-dev gdal-bin python3-gdal python3-qgis
  clang-14 libclang-rt-14-dev
  ccache
  dpkg-dev file groff-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}" >&2
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >&2
fi

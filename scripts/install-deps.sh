#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, play and test. Only missing ones
# are installed, so a second run is quick and offline.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ninja-build
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libstb-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

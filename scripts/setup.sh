#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages; does nothing when all are there.
set -euo pipefail
packages=(
  build-essential clang libclang-rt-dev cmake ninja-build ccache pkg-config lld python3
  libsdl2-dev zlib1g-dev libogg-dev libvorbis-dev libjpeg62-turbo-dev
  libcurl4-openssl-dev nlohmann-json3-dev opencc libopencc-data libfreetype-dev fonts-wqy-zenhei
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

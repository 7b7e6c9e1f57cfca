#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it. The program folder is the folder of
# the executable, where the client looks for its data. Without KV9_DATA the build folder becomes a sample
# program folder (fonts and loading-screen pictures made from Debian's free fonts); with
# KV9_DATA=/path/to/game/data the executable is copied into that folder and started there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target KV9Online make_sample_folder
if [ -n "${KV9_DATA:-}" ]; then
  cp "$build/KV9Online" "$KV9_DATA/KV9Online"
  exec "$KV9_DATA/KV9Online" "$@"
fi
[ -d "$build/Font" ] && [ -f "$build/Data/Item_TW.dat" ] || "$build/tools/samplefolder/make_sample_folder" "$build"
exec "$build/KV9Online" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it. The program folder is the folder of
# the executable, where the client looks for its data. Without KV9_DATA the build folder becomes a sample
# program folder (fonts and pictures made from Debian's free fonts); with
# KV9_DATA=/path/to/game/data the executable is copied into that folder and started there.
#
# The client finds its servers through Setup.ini [System] in the program folder (ServerListAddress,
# LightAddress, LightPort, GamePort). When none is configured there, or the one there was written by
# these scripts, scripts/start.sh starts the local test server (tools/testserver) on 127.0.0.1,
# points Setup.ini at it, and stops the server when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target KV9Online make_sample_folder testserver
if [ -n "${KV9_DATA:-}" ]; then
  cp "$build/KV9Online" "$KV9_DATA/KV9Online"
  folder=$KV9_DATA
else
  [ -d "$build/Font" ] && [ -f "$build/Data/Item_TW.dat" ] && [ -f "$build/menu/skins/default/form_Login.bmp" ] ||
    "$build/tools/samplefolder/make_sample_folder" "$build"
  folder=$build
fi

exec bash scripts/start.sh "$folder/KV9Online" "$build/tools/testserver/testserver" "$@"

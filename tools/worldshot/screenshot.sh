#!/usr/bin/env bash
# Makes docs/screens/world-figures.png: the sample folder's large map with a crowd of standing and
# walking figures of several bodies and rows, names on, drawn through the real window under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target world_screenshot make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
display=:91
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$sample"' EXIT
sleep 1
mkdir -p docs/screens
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/tools/worldshot/world_screenshot" "$sample" docs/screens/world-figures.png

#!/usr/bin/env bash
# Makes docs/screens/item-icons.png, item-drag.png and item-quantity.png: a window of carried-slot
# icons filled from the sample folder's item table, a stack dragged to an empty slot, and the
# quantity dialog a Ctrl-drag opens. Runs the real window on a virtual X server (Xvfb) and fails
# when the item manager's recorded calls are not the expected ones.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target item_screenshot make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
# The agreement has been accepted before, so it does not cover the window.
printf '[System]\r\nReadAgree=1\r\n' >"$sample/config.ini"
display=:59
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$sample"' EXIT
sleep 1
mkdir -p docs/screens
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/tools/itemshot/item_screenshot" "$sample" \
  docs/screens/item-icons.png docs/screens/item-drag.png docs/screens/item-quantity.png

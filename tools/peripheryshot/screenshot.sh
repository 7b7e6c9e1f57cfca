#!/usr/bin/env bash
# Makes docs/screens/periphery.png and periphery-jade.png: the started client on the sample folder
# with the server's two warnings in the hint window, an announcement on the strip, an open pop-up
# menu, a star row and a value bar, and the skin chooser; then the second sample skin chosen with a
# click. Runs the real window on a virtual X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target periphery_screenshot make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
printf '[System]\r\nReadAgree=1\r\n' >"$sample/config.ini"
display=:59
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$sample"' EXIT
sleep 1
mkdir -p docs/screens
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/tools/peripheryshot/periphery_screenshot" \
  "$sample" docs/screens/periphery.png docs/screens/periphery-jade.png

#!/usr/bin/env bash
# Makes docs/screens/agreement.png and agreement-accepted.png: the first start of the client on a
# fresh sample folder shows the agreement; a click on its accept button hides it and starts the
# server-list download. Runs the real window on a virtual X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=OFF -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target agree_screenshot make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
display=:58
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$sample"' EXIT
sleep 1
mkdir -p docs/screens
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/tools/agreeshot/agree_screenshot" "$sample" \
  docs/screens/agreement.png docs/screens/agreement-accepted.png

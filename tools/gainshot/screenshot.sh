#!/usr/bin/env bash
# Makes docs/screens/role-counter-gain.png: the client on the sample program folder, connected to
# the test server peer and in the world, shows the rising notice of message 8/12 for the sample's
# first role counter. Runs the real window on a virtual X server (Xvfb) and fails when the notice
# is not the expected one.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/gainshot}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF
cmake --build "$build" --target gain_screenshot make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
# The agreement has been accepted before, so it does not cover the window.
printf '[System]\r\nReadAgree=1\r\n' >"$sample/config.ini"
display=:61
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$sample"' EXIT
sleep 1
mkdir -p docs/screens
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/tools/gainshot/gain_screenshot" "$sample" \
  docs/screens/role-counter-gain.png

#!/usr/bin/env bash
# Walks the login chain through the real client window on a virtual X server (Xvfb) against the
# test server, and writes the screenshots docs/screens/login-*.png.
set -euo pipefail
cd "$(dirname "$0")/../../.."
bash scripts/setup.sh
build=${BUILD_DIR:-build/walk}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target login_walk make_sample_folder
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
display=:58
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$sample"' EXIT
sleep 1
mkdir -p docs/screens
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/tools/testserver/walk/login_walk" "$sample" docs/screens

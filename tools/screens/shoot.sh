#!/usr/bin/env bash
# Runs one screenshot program on the real client window under a virtual X server (Xvfb), on a
# fresh sample program folder, and writes its pictures into <build folder>/screens/ (the names it is
# given are taken there). docs/screens/ keeps only the gallery that docs/screens.md describes.
# Usage: tools/screens/shoot.sh [--agreed] <program target> <program arguments after the folder>...
#   --agreed   the sample folder's config.ini says the agreement was accepted before, so the
#              agreement window does not cover the screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
agreed=0
if [ "${1:-}" = "--agreed" ]; then
  agreed=1
  shift
fi
target=$1
shift
bash scripts/setup.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV9_BUILD_TESTS=ON -DKV9_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "$target" make_sample_folder
program=$(realpath "$(find "$build/tools" -type f -name "$target" -perm -u+x | head -n 1)")
sample=$(mktemp -d)
"$build/tools/samplefolder/make_sample_folder" "$sample" >/dev/null
# The map cache's version as the client writes it, so the start keeps Public\Map.
printf '[System]\r\nReadAgree=%s\r\nGpsVer=2\r\n' "$agreed" >"$sample/config.ini"
# Xvfb picks a free display number and writes it to the descriptor.
exec 8< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -u 8 number
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$sample"' EXIT
mkdir -p "$build/screens"
cd "$build/screens"
echo "pictures: $PWD" >&2
DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" "$sample" "$@"
